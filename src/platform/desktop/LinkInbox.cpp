#include "platform/desktop/LinkInbox.h"

#include "core/Log.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace glyph {
namespace {

constexpr std::string_view FILE_NAME = "Links.socket";
// A sender writes its link at once, so a connection that says nothing for this long is dropped.
constexpr int READ_PATIENCE_MS = 100;
// So that a flood of connections cannot hold up a frame.
constexpr int MOST_A_CALL = 8;

std::optional<sockaddr_un> GetAddress(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.size() >= sizeof(address.sun_path))
        return std::nullopt;
    std::copy(text.begin(), text.end(), address.sun_path);
    return address;
}

bool GetCouldBeLink(std::string_view text) {
    return !text.empty() && text.size() <= LinkInbox::LONGEST_LINK &&
           std::ranges::all_of(text, [](unsigned char byte) { return byte > ' ' && byte < 0x7F; });
}

bool GetIsOurs(int connection) {
    ucred sender{};
    socklen_t size = sizeof(sender);
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &sender, &size) == 0 && sender.uid == geteuid();
}

// Up to the first line's end, or all that came if it has none.
std::string ReadLink(int connection) {
    std::string text;
    char buffer[512];
    while (text.size() <= LinkInbox::LONGEST_LINK && text.find('\n') == std::string::npos) {
        pollfd waiting{connection, POLLIN, 0};
        if (poll(&waiting, 1, READ_PATIENCE_MS) <= 0)
            break;
        const ssize_t count = read(connection, buffer, sizeof(buffer));
        if (count <= 0)
            break;
        text.append(buffer, static_cast<size_t>(count));
    }
    return text.substr(0, text.find('\n'));
}

} // namespace

bool LinkInbox::Send(const std::filesystem::path& folder, std::string_view link) {
    const auto address = GetAddress(folder / FILE_NAME);
    if (!address || !GetCouldBeLink(link))
        return false;
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return false;
    // Refused, or no socket at all: no game is running on the folder.
    bool isSent = connect(connection, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0;
    const std::string line = std::string(link) + '\n';
    for (size_t done = 0; isSent && done < line.size();) {
        const ssize_t count = send(connection, line.data() + done, line.size() - done, MSG_NOSIGNAL);
        isSent = count > 0;
        done += std::max<ssize_t>(count, 0);
    }
    close(connection);
    return isSent;
}

LinkInbox::LinkInbox(const std::filesystem::path& folder) : m_path(folder / FILE_NAME) {
    const auto address = GetAddress(m_path);
    if (!address) {
        Log::Warning("Links opened while the game runs cannot reach it: the data folder's name is too long");
        return;
    }
    unlink(m_path.c_str());
    m_socket = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Made for this user alone before anyone may connect.
    const mode_t mask = umask(0077);
    const bool isListening = m_socket >= 0 &&
                             bind(m_socket, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0 &&
                             listen(m_socket, MOST_A_CALL) == 0;
    umask(mask);
    if (!isListening) {
        Log::Warning("Links opened while the game runs cannot reach it: {}", std::strerror(errno));
        if (m_socket >= 0)
            close(m_socket);
        m_socket = -1;
    }
}

LinkInbox::~LinkInbox() {
    if (m_socket < 0)
        return;
    close(m_socket);
    unlink(m_path.c_str());
}

std::vector<std::string> LinkInbox::Receive() {
    std::vector<std::string> links;
    // Asked every frame. A refused accept makes and drops a socket first, where asking whether one waits makes none.
    pollfd listening{m_socket, POLLIN, 0};
    if (m_socket < 0 || poll(&listening, 1, 0) <= 0)
        return links;
    for (int call = 0; call < MOST_A_CALL; ++call) {
        const int connection = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            break;
        if (!GetIsOurs(connection)) {
            Log::Warning("A link from another user's program was ignored");
        } else if (std::string link = ReadLink(connection); GetCouldBeLink(link)) {
            links.push_back(std::move(link));
        } else {
            Log::Warning("A link that was handed to the game was no link, and was ignored");
        }
        close(connection);
    }
    return links;
}

} // namespace glyph
