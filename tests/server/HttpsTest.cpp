// What the game's transport lets through to a real glyph-server: HTTPS only with a certificate that it trusts, and
// plain HTTP only on this machine.
#include "platform/desktop/CurlTransport.h"
#include "server/Doorway.h"
#include "support/ServerProcess.h"
#include "support/TestFiles.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace glyph {
namespace {

using testing::HasSubstr;

HttpResponse Ping(CurlTransport& http, const std::string& url) {
    return http.Send(HttpRequest::Post(url + "Ping", Json::Object())).Get();
}

int GetPort(const std::string& url) {
    return std::stoi(url.substr(url.rfind(':') + 1));
}

// One of this machine's own addresses that is not the loopback's, or else the one that stands for them all.
std::string FindOutwardAddress() {
    ifaddrs* interfaces = nullptr;
    std::string found = "0.0.0.0";
    if (getifaddrs(&interfaces) != 0)
        return found;
    for (const ifaddrs* each = interfaces; each; each = each->ifa_next) {
        if (!each->ifa_addr || each->ifa_addr->sa_family != AF_INET)
            continue;
        const in_addr address = reinterpret_cast<const sockaddr_in*>(each->ifa_addr)->sin_addr;
        if (ntohl(address.s_addr) >> IN_CLASSA_NSHIFT != IN_LOOPBACKNET) {
            char text[INET_ADDRSTRLEN] = {};
            found = inet_ntop(AF_INET, &address, text, sizeof text);
            break;
        }
    }
    freeifaddrs(interfaces);
    return found;
}

bool GetCanConnect(const std::string& host, int port) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const bool connected = connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socket);
    return connected;
}

// For the loopback's address, and its key, in the folder.
std::pair<std::filesystem::path, std::filesystem::path> MakeCertificate(const TemporaryFolder& folder) {
    const auto certificate = folder.GetPath() / "server.pem", key = folder.GetPath() / "server.key";
    const std::string made = fmt::format(
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
        "-keyout '{}' -out '{}' 2>/dev/null",
        key.string(), certificate.string());
    if (std::system(made.c_str()) != 0)
        throw std::runtime_error("openssl could not make a certificate");
    return {certificate, key};
}

TEST(ServerConnection, HttpsNeedsACertificateThatTheGameTrusts) {
    const TemporaryFolder folder;
    const auto [certificate, key] = MakeCertificate(folder);
    const ServerProcess server(folder.GetPath() / "data", {"--cert", certificate, "--key", key});
    ASSERT_THAT(server.GetUrl(), testing::StartsWith("https://127.0.0.1:"));

    CurlTransport doubting;
    const HttpResponse refused = Ping(doubting, server.GetUrl());
    EXPECT_EQ(refused.m_status, 0);
    EXPECT_THAT(refused.m_text, HasSubstr("certificate"));

    CurlTransport trusting({}, certificate);
    const HttpResponse answered = Ping(trusting, server.GetUrl());
    EXPECT_EQ(answered.m_status, 200) << answered.m_text;
    EXPECT_EQ(answered.m_text, R"({"success":true})");

    // The certificate names the loopback's address, and no other name.
    const std::string byName = "https://localhost:" + std::to_string(GetPort(server.GetUrl())) + "/";
    const HttpResponse misnamed = Ping(trusting, byName);
    EXPECT_EQ(misnamed.m_status, 0);
    EXPECT_THAT(misnamed.m_text, HasSubstr("certificate"));
}

// Handshakes are taken a step at a time off the thread that reads every connection: more at once than it hands on
// together, each of them ends in its answer.
TEST(ServerConnection, ManyHandshakesAtOnceAreAllAnswered) {
    const TemporaryFolder folder;
    const auto [certificate, key] = MakeCertificate(folder);
    const ServerProcess server(folder.GetPath() / "data", {"--cert", certificate, "--key", key});
    constexpr int CLIENTS = 3 * Doorway::MAX_HANDSHAKES, PINGS = 3;
    std::atomic<int> answered = 0;
    {
        std::vector<std::jthread> clients;
        for (int client = 0; client < CLIENTS; ++client) {
            clients.emplace_back([&] {
                CurlTransport trusting({}, certificate);
                for (int ping = 0; ping < PINGS; ++ping)
                    answered += Ping(trusting, server.GetUrl()).m_status == 200;
            });
        }
    }
    EXPECT_EQ(answered, CLIENTS * PINGS);
}

TEST(ServerConnection, PlainHttpGoesToNoOtherMachine) {
    const TemporaryFolder folder;
    const ServerProcess server(folder.GetPath(), {"--listen", "0.0.0.0:0"});
    const int port = GetPort(server.GetUrl());
    CurlTransport http;
    for (const std::string host : {"127.0.0.1", "127.3.4.5"})
        EXPECT_TRUE(Ping(http, fmt::format("http://{}:{}/", host, port)).GetIsSuccess()) << host;

    const std::string outward = FindOutwardAddress();
    ASSERT_TRUE(GetCanConnect(outward, port)) << "the server is there to be reached at " << outward;
    const HttpResponse refused = Ping(http, fmt::format("http://{}:{}/", outward, port));
    EXPECT_EQ(refused.m_status, 0);
    EXPECT_EQ(refused.m_text, "Insecure connection not allowed");
}

} // namespace
} // namespace glyph
