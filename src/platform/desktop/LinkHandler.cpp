/*
 * Writes a desktop entry with the game's command and link scheme, then has two desktop tools take
 * it up. Install builds the entry's text with QuoteCommand, stops if the file there already holds
 * the same text, and hands the tools to the runner it was given. RunInBackground has the shape of
 * such a runner and starts a program without waiting for it.
 */
#include "platform/desktop/LinkHandler.h"

#include "core/Log.h"

#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace glyph {
namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A word is quoted when it holds anything but the plainest characters. Within quotes a backslash escapes the four
// characters that the shell would read, and then every backslash is doubled again, as in any other text of the entry.
std::string QuoteWord(const std::string& word) {
    // A line break would end the Exec line and start another key. Install catches the exception
    // before anything is written.
    if (std::ranges::any_of(word, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; }))
        throw std::invalid_argument("a command word holds a control character");
    std::string quoted;
    const bool isPlain = !word.empty() && std::ranges::all_of(word, [](unsigned char byte) {
        return std::isalnum(byte) || std::string_view("/-_.,:+=@").find(byte) != std::string_view::npos;
    });
    for (const char character : word) {
        // The percent sign is doubled because a single one begins a field code such as %u. A
        // dollar sign is written as two backslashes and the sign: reading the entry's text leaves
        // one backslash, and reading the quotes leaves the sign alone. A backslash becomes four
        // for the same reason.
        if (character == '%')
            quoted += "%%";
        else if (std::string_view("\"`$\\").find(character) != std::string_view::npos)
            quoted += character == '\\' ? "\\\\\\\\" : fmt::format("\\\\{}", character);
        else
            quoted += character;
    }
    // An empty word does not count as plain, since without quotes it would vanish from the
    // command.
    return isPlain ? quoted : '"' + quoted + '"';
}

} // namespace

fs::path LinkHandler::GetApplicationsFolder() {
    // A relative or empty XDG_DATA_HOME is passed over for HOME. With neither usable the result is
    // empty, and Install then does nothing.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return fs::path(data) / "applications";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/applications";
    return {};
}

std::string LinkHandler::QuoteCommand(const std::vector<std::string>& command) {
    std::string line;
    for (const std::string& word : command)
        line += (line.empty() ? "" : " ") + QuoteWord(word);
    return line;
}

void LinkHandler::Install(const fs::path& applications, const std::vector<std::string>& command, const Runner& run) {
    if (applications.empty() || command.empty())
        return;
    try {
        // The %u stands outside QuoteCommand, which would double its percent sign and so turn it
        // into plain text.
        const std::string entry = fmt::format("[Desktop Entry]\n"
                                              "Type=Application\n"
                                              "Name=Glyph Tumble\n"
                                              "Comment=Drag letter cards into words\n"
                                              "Exec={} %u\n"
                                              "Terminal=false\n"
                                              "Categories=Game;\n"
                                              "MimeType=x-scheme-handler/{};\n",
                                              QuoteCommand(command), SCHEME);
        const fs::path path = applications / ENTRY_NAME;
        if (fs::exists(path) && ReadWhole(path) == entry)
            return;
        fs::create_directories(applications);
        const fs::path written = fs::path(path).concat(".new");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the rename puts the file in the old entry's place.
        std::ofstream(written, std::ios::binary) << entry;
        fs::rename(written, path);
        Log::Info("Installed {}, which opens the game's links", path.string());
        run({"update-desktop-database", applications.string()});
        run({"xdg-mime", "default", std::string(ENTRY_NAME), fmt::format("x-scheme-handler/{}", SCHEME)});
    } catch (const std::exception& error) {
        Log::Warning("The game could not be made the opener of its links: {}", error.what());
    }
}

void LinkHandler::RunInBackground(const std::vector<std::string>& command) {
    // The pointers borrow the strings of the command, which must hold at least one word. The
    // closing null marks the end of the list for posix_spawnp.
    std::vector<char*> words;
    for (const std::string& word : command)
        words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, words[0], nullptr, nullptr, words.data(), environ) != 0)
        return Log::Warning("{} is not installed", command[0]);
    // Reaped aside, since the desktop's tools may take their time.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

} // namespace glyph
