// What the requests that the doorway holds take of the server's memory: those still coming in, and those that have come
// in whole and wait for a worker.
#include "core/Assets.h"
#include "core/Secrets.h"
#include "platform/desktop/CurlTransport.h"
#include "rules/words/WordManager.h"
#include "server/Doorway.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"
#include "server/actions/AddressTurn.h"
#include "support/GenuineTimes.h"
#include "support/LoopbackPeer.h"
#include "support/ManualClock.h"
#include "support/RemotePlayer.h"
#include "support/ServerProcess.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

#include <random>

namespace glyph {
namespace {

using namespace std::chrono_literals;

using Connection = LoopbackConnection;

// A server in the test's own process, whose doorway may hold only a few of the largest requests together.
struct BoundedServer {
    static constexpr size_t BOUND = 8 << 20;

    const ScopedWordList m_words{Assets::Read(WordManager::WORD_LIST_ASSET)};
    const TemporaryFolder m_folder;
    ManualClock m_clock;
    GameServer m_server{m_folder.GetPath(), m_clock};
    const HttpListener m_listener{m_server, {.m_maxReadBytes = BOUND}};
};

// A genuine player who commits a save of a real one's size, replacing the last.
class GenuineSaver {
public:
    GenuineSaver(HttpTransport& http, const std::string& url) : m_player(http, url), m_noise(9 << 10, '\0') {
        std::ranges::generate(m_noise, [random = std::mt19937(7)]() mutable { return static_cast<char>(random()); });
    }

    void Commit() {
        const Json::Object save{{"name", "Save_ada"},
                                {"description", "Glyph Tumble Level: 3"},
                                {"playedTime", 60},
                                {"replaces", Json::Array{m_version}},
                                {"data", EncodeBase64(m_noise)}};
        m_version = m_player.Ask("Saves/Commit", save)["data"]["version"].AsLong();
    }

private:
    RemotePlayer m_player;
    std::string m_noise;
    int64_t m_version = 0;
};

size_t CountOpen(const std::vector<std::unique_ptr<Connection>>& connections) {
    return static_cast<size_t>(
        std::ranges::count_if(connections, [](const auto& connection) { return !connection->GetIsClosed(); }));
}

// All but the last byte of the largest body that a save may send.
std::string GetAlmostWholeCommit() {
    return fmt::format("POST /Saves/Commit HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                       "Content-Length: {}\r\n\r\n{}",
                       HttpListener::MAX_BODY_SIZE, std::string(HttpListener::MAX_BODY_SIZE - 1, 'a'));
}

// Connections from a few addresses that each send all but the last byte of the largest body that may be sent, and hold
// it. What they hold together stays within the doorway's bound, each address within its share, and a genuine player
// on another address commits a save of a real one's size in the usual time.
TEST(Doorway, RequestsStillComingInHoldOnlySoMuchMemory) {
    const BoundedServer bounded;
    const HttpListener& listener = bounded.m_listener;
    constexpr size_t BOUND = BoundedServer::BOUND, BODY = HttpListener::MAX_BODY_SIZE;
    constexpr int ADDRESSES = 3, EACH = 8;
    static_assert(ADDRESSES * Doorway::MAX_READ_BYTES_PER_ADDRESS > BOUND && 2 * BODY < BOUND);
    const std::string almostAll = GetAlmostWholeCommit();

    CurlTransport http;
    GenuineSaver ada(http, listener.GetUrl());
    std::vector<std::unique_ptr<Connection>> held;
    const GenuineTimes times =
        TimeGenuineRequests([&] { ada.Commit(); },
                            [&] {
                                for (int index = 0; index < ADDRESSES * EACH; ++index) {
                                    const std::string from = fmt::format("127.0.6.{}", 1 + index % ADDRESSES);
                                    held.push_back(std::make_unique<Connection>(listener.GetUrl(), from.c_str()));
                                    held.back()->Send(almostAll);
                                }
                                std::this_thread::sleep_for(500ms);
                            });
    ExpectUsualTimes(times);
    const size_t open = CountOpen(held);
    EXPECT_GT(open, 0);
    EXPECT_LE(open * BODY, BOUND) << open << " requests of the largest size are still held";
}

// The real server, and many addresses that each hold a few such requests, far more than its bound: what the server
// holds in memory stays within that bound and a margin, and it gives the memory back once they have gone, while a
// genuine player on another address saves in the usual time.
TEST(Doorway, RequestsStillComingInHoldNoMoreMemoryThanTheyAreCountedFor) {
    constexpr int ADDRESSES = 200, EACH = 3;
    const size_t BOUND = ListenOptions{}.m_maxReadBytes, MARGIN = 64 << 20, KEPT = 32 << 20;
    const TemporaryFolder folder;
    const ServerProcess server(folder.GetPath());
    CurlTransport http;
    GenuineSaver ada(http, server.GetUrl());
    ada.Commit();
    const size_t before = server.GetMemory();
    const std::string almostAll = GetAlmostWholeCommit();

    std::vector<std::unique_ptr<Connection>> held;
    size_t most = 0;
    const GenuineTimes times =
        TimeGenuineRequests([&] { ada.Commit(); },
                            [&] {
                                for (int index = 0; index < ADDRESSES * EACH; ++index) {
                                    const std::string from =
                                        fmt::format("127.0.{}.{}", 10 + index / EACH / 200, 1 + index / EACH % 200);
                                    held.push_back(std::make_unique<Connection>(server.GetUrl(), from.c_str()));
                                    held.back()->Send(almostAll);
                                    most = std::max(most, server.GetMemory());
                                }
                                // What was sent may wait in the loopback's buffers a while before the server has read
                                // it, and dropped what it may not hold: as long as it goes on dropping, however slowly
                                // a sanitizer makes it.
                                for (auto [open, still] = std::pair(CountOpen(held), 0);
                                     open * HttpListener::MAX_BODY_SIZE > BOUND && still < 30; ++still) {
                                    std::this_thread::sleep_for(100ms);
                                    most = std::max(most, server.GetMemory());
                                    if (const size_t now = CountOpen(held); now < open)
                                        std::tie(open, still) = std::pair(now, 0);
                                }
                            });
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // A genuine request waits for the server's round of reading what the others sent, which a sanitizer slows far more
    // than the small request alone: some ten times the plain build's, past what the usual time allows.
    ExpectUsualTimes(times);
#endif
    const size_t open = CountOpen(held);
    EXPECT_GT(open, 0);
    EXPECT_LE(open * HttpListener::MAX_BODY_SIZE, BOUND);
    most = std::max(most, server.GetPeakMemory());
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers keep freed memory back to catch its later use, and give none of it to the system.
    return;
#endif
    EXPECT_LE(most, before + BOUND + MARGIN) << "from " << (before >> 20) << " MB, " << open << " held";

    held.clear();
    size_t after = server.GetMemory();
    for (int wait = 0; wait < 50 && after > before + KEPT; ++wait) {
        std::this_thread::sleep_for(100ms);
        after = server.GetMemory();
    }
    EXPECT_LE(after, before + KEPT) << "from " << (before >> 20) << " MB, " << (most >> 20) << " MB at most";
}

// A few addresses whose requests that may be answered at once all wait for the database, which stands for any work
// that takes long, each sending more of the largest bodies that may be sent than its share holds. Those bodies wait
// whole for a worker: they count against their address's share and the doorway's bound as they did while they came
// in, so that what the doorway holds stays within both, and another address is answered meanwhile. Once the database
// is free, those it kept are answered.
TEST(Doorway, WholeRequestsWaitingForAWorkerHoldOnlySoMuchMemory) {
    const BoundedServer bounded;
    const HttpListener& listener = bounded.m_listener;
    constexpr size_t BOUND = BoundedServer::BOUND, BODY = HttpListener::MAX_BODY_SIZE;
    constexpr int ADDRESSES = 3, EACH = 6;
    static_assert(EACH * BODY > Doorway::MAX_READ_BYTES_PER_ADDRESS && ADDRESSES * EACH * BODY > BOUND);
    std::optional<DatabaseTurn> database(std::in_place, "127.0.8.200");
    ASSERT_TRUE(*database);

    std::vector<std::unique_ptr<Connection>> answering, whole;
    const auto from = [](int address) { return fmt::format("127.0.8.{}", 1 + address); };
    for (int address = 0; address < ADDRESSES; ++address) {
        for (int index = 0; index < Doorway::MAX_ANSWERED_PER_ADDRESS; ++index) {
            answering.push_back(std::make_unique<Connection>(listener.GetUrl(), from(address).c_str()));
            answering.back()->Send(MakeRawPost("GetGamesList", "{}"));
        }
    }
    std::this_thread::sleep_for(200ms);
    const std::string largest = MakeRawPost("Saves/Commit", std::string(BODY, 'a'));
    for (int index = 0; index < EACH; ++index) {
        for (int address = 0; address < ADDRESSES; ++address) {
            whole.push_back(std::make_unique<Connection>(listener.GetUrl(), from(address).c_str()));
            whole.back()->Send(largest);
        }
    }
    for (int wait = 0; wait < 30 && CountOpen(whole) * BODY > BOUND; ++wait)
        std::this_thread::sleep_for(100ms);

    for (int address = 0; address < ADDRESSES; ++address) {
        size_t open = 0;
        for (int index = 0; index < EACH; ++index)
            open += !whole[index * ADDRESSES + address]->GetIsClosed();
        EXPECT_LE(open * BODY, Doorway::MAX_READ_BYTES_PER_ADDRESS) << from(address) << " holds " << open;
    }
    const size_t kept = CountOpen(whole);
    EXPECT_LE(kept * BODY, BOUND) << kept << " whole requests of the largest size are held";
    EXPECT_GT(kept, 0);
    EXPECT_EQ(CountOpen(answering), answering.size()) << "those being answered are not dropped";
    const Connection another(listener.GetUrl(), "127.0.8.100");
    another.Send(MakeRawPost("Ping", "{}"));
    EXPECT_THAT(another.ReadUntilClosed(2s).value_or(""), testing::StartsWith("HTTP/1.1 200"));

    database.reset();
    for (const auto& connection : whole) {
        if (!connection->GetIsClosed()) {
            EXPECT_THAT(connection->ReadUntilClosed(5s).value_or(""), testing::StartsWith("HTTP/1.1 400"));
        }
    }
    for (const auto& connection : answering)
        EXPECT_THAT(connection->ReadUntilClosed(5s).value_or(""), testing::StartsWith("HTTP/1.1 401"));
}

} // namespace
} // namespace glyph
