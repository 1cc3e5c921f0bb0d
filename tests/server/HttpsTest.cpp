// What the game's transport lets through to a real glyph-server: HTTPS only with a certificate that it trusts, and
// plain HTTP only on this machine.
#include "platform/desktop/CurlTransport.h"
#include "server/Doorway.h"
#include "support/GenuineTimes.h"
#include "support/LoopbackPeer.h"
#include "support/ServerProcess.h"
#include "support/TestFiles.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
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

// The first flight of a handshake, as a client of the same library sends it.
std::string MakeClientHello() {
    const std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    const std::unique_ptr<SSL, void (*)(SSL*)> tls(SSL_new(context.get()), SSL_free);
    BIO* const written = BIO_new(BIO_s_mem());
    SSL_set_bio(tls.get(), BIO_new(BIO_s_mem()), written);
    SSL_connect(tls.get());
    std::string hello(BIO_ctrl_pending(written), '\0');
    BIO_read(written, hello.data(), static_cast<int>(hello.size()));
    return hello;
}

// A first flight costs its sender nothing, as it may be sent again and again, and the server a signature. Many
// addresses sending it back to back, each from fewer connections than it may hold, share the handshakers with a genuine
// player on another address, who is answered in the usual time: the handshakers take the address whose step they took
// longest ago first, not whichever connection has waited longest.
TEST(ServerConnection, FirstFlightsFromManyAddressesKeepNoOtherAddressWaiting) {
    const TemporaryFolder folder;
    const auto [certificate, key] = MakeCertificate(folder);
    const ServerProcess server(folder.GetPath() / "data", {"--cert", certificate, "--key", key});
    const std::string hello = MakeClientHello();
    ASSERT_FALSE(hello.empty());
    CurlTransport trusting({}, certificate);
    const auto ping = [&] {
        const HttpResponse response = Ping(trusting, server.GetUrl());
        EXPECT_EQ(response.m_status, 200) << response.m_text;
    };
    constexpr int ADDRESSES = 16, EACH = 16;
    static_assert(EACH < Doorway::MAX_CONNECTIONS_PER_ADDRESS && ADDRESSES * EACH > 16 * Doorway::MAX_HANDSHAKES);
    std::atomic<int> sent = 0;
    const GenuineTimes times = TimeGenuineRequests(ping, [&] {
        std::vector<std::jthread> senders;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        for (int index = 0; index < ADDRESSES * EACH; ++index) {
            senders.emplace_back([&, index] {
                const std::string from = fmt::format("127.0.10.{}", index / EACH + 1);
                while (std::chrono::steady_clock::now() < end) {
                    const LoopbackConnection connection(server.GetUrl(), from.c_str());
                    connection.Send(hello);
                    // Long enough for the server's answer, which is where it signs.
                    connection.ReadUntilClosed(std::chrono::milliseconds(30));
                    ++sent;
                }
            });
        }
    });
    ExpectUsualTimes(times);
    EXPECT_GT(sent, ADDRESSES * EACH * 10);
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
