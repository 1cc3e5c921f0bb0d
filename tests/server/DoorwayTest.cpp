// Connections that send their requests slowly, or never, against a genuine player's, all on the loopback.
#include "server/Doorway.h"

#include "core/Assets.h"
#include "core/Secrets.h"
#include "core/TextFunctions.h"
#include "platform/desktop/CurlTransport.h"
#include "rules/words/WordManager.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"
#include "server/PeerAddress.h"
#include "server/actions/AddressTurn.h"
#include "server/store/Database.h"
#include "server/store/Schema.h"
#include "support/GenuineTimes.h"
#include "support/LoopbackPeer.h"
#include "support/ManualClock.h"
#include "support/RemotePlayer.h"
#include "support/ServerProcess.h"
#include "support/TestFiles.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <sys/resource.h>

#include <map>
#include <set>

namespace glyph {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

using Connection = LoopbackConnection;

constexpr std::string_view HEAD =
    "POST /GetGamesList HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";

// More slow connections of each kind than there are workers, though fewer than one address may hold: a byte of the
// head at a time, or a head whose body never comes. They go on for seconds, while the genuine player's requests from
// the same address take their usual milliseconds.
TEST(Doorway, SlowSendersHoldNoWorkerThatAGenuinePlayerNeeds) {
    const ScopedWordList words{Assets::Read(WordManager::WORD_LIST_ASSET)};
    const TemporaryFolder folder;
    const ServerProcess server(folder.GetPath());
    CurlTransport http;
    const RemotePlayer ada(http, server.GetUrl());

    const auto timeTen = [&ada] {
        std::chrono::milliseconds slowest{};
        for (int request = 0; request < 10; ++request) {
            const auto start = SteadyClock::now();
            const HttpResponse response = ada.Post("GetGamesList");
            slowest = std::max(slowest, std::chrono::ceil<std::chrono::milliseconds>(SteadyClock::now() - start));
            EXPECT_EQ(response.m_status, 200) << response.m_text;
        }
        return slowest;
    };
    const std::chrono::milliseconds alone = timeTen();

    constexpr size_t SLOW_COUNT = Doorway::WORKER_COUNT + 4;
    static_assert(2 * SLOW_COUNT < Doorway::MAX_CONNECTIONS_PER_ADDRESS);
    std::vector<std::unique_ptr<Connection>> trickling, halfSent;
    for (size_t index = 0; index < SLOW_COUNT; ++index) {
        trickling.push_back(std::make_unique<Connection>(server.GetUrl()));
        halfSent.push_back(std::make_unique<Connection>(server.GetUrl()));
        halfSent.back()->Send(std::string(HEAD) + "Content-Length: 100000\r\n\r\n{\"uid\":");
    }
    std::atomic<bool> isTrickling = true;
    std::jthread trickle([&] {
        for (int byte = 0; byte < 40 && isTrickling; ++byte) {
            for (const auto& connection : trickling)
                connection->Send(HEAD.substr(byte, 1));
            std::this_thread::sleep_for(100ms);
        }
    });
    std::this_thread::sleep_for(300ms);

    const std::chrono::milliseconds slowest = timeTen();
    isTrickling = false;
    // A machine slowed by other work is given ten times what the same requests took alone.
    EXPECT_LT(slowest, std::max(500ms, 10 * alone)) << "the slowest alone took " << alone.count() << " ms";
}

class DoorwayDeadline : public testing::Test {
protected:
    const ScopedWordList m_words{Assets::Read(WordManager::WORD_LIST_ASSET)};
    const TemporaryFolder m_folder;
    ManualClock m_clock;
    GameServer m_server{m_folder.GetPath(), m_clock};
    const HttpListener m_listener{m_server, {.m_requestTime = 500ms}};
};

TEST_F(DoorwayDeadline, ARequestThatDoesNotComeInTimeIsDropped) {
    const Connection idle(m_listener.GetUrl()), trickling(m_listener.GetUrl()), halfSent(m_listener.GetUrl());
    halfSent.Send(std::string(HEAD) + "Content-Length: 50\r\n\r\n{");
    const auto start = SteadyClock::now();
    for (size_t byte = 0; byte < HEAD.size() && trickling.Send(HEAD.substr(byte, 1)); ++byte)
        std::this_thread::sleep_for(50ms);
    EXPECT_LT(SteadyClock::now() - start, 2s) << "the trickle was cut off";
    for (const Connection* connection : {&idle, &trickling, &halfSent})
        EXPECT_EQ(connection->ReadUntilClosed(2s), "");

    // A whole request is answered, however it was cut into pieces.
    CurlTransport http;
    const RemotePlayer ada(http, m_listener.GetUrl());
    const Json body = Json::Object{{"uid", ada.m_entry.m_userID}, {"idToken", ada.m_token}};
    const std::string text = body.Write();
    const Connection pieces(m_listener.GetUrl());
    pieces.Send(std::string(HEAD) + fmt::format("Content-Length: {}\r\n", text.size()));
    std::this_thread::sleep_for(100ms);
    pieces.Send("\r\n" + text.substr(0, 5));
    std::this_thread::sleep_for(100ms);
    pieces.Send(text.substr(5));
    EXPECT_THAT(pieces.ReadUntilClosed(2s).value_or(""), testing::StartsWith("HTTP/1.1 200"));
}

// Another address of the loopback stands for another machine.
TEST_F(DoorwayDeadline, OneAddressMayHoldOnlySoManyConnectionsOpen) {
    std::vector<std::unique_ptr<Connection>> open;
    for (int index = 0; index < Doorway::MAX_CONNECTIONS_PER_ADDRESS; ++index)
        open.push_back(std::make_unique<Connection>(m_listener.GetUrl(), "127.0.0.2"));
    const Connection another(m_listener.GetUrl(), "127.0.0.2");
    EXPECT_EQ(another.ReadUntilClosed(200ms), "");
    EXPECT_EQ(open.back()->ReadUntilClosed(100ms), std::nullopt);
    CurlTransport http;
    EXPECT_NO_THROW(RemotePlayer(http, m_listener.GetUrl())) << "another address is let in";

    open.clear();
    std::this_thread::sleep_for(100ms);
    const Connection again(m_listener.GetUrl(), "127.0.0.2");
    EXPECT_EQ(again.ReadUntilClosed(200ms), std::nullopt) << "the closed ones no longer count";
}

// One address is one machine's IPv4 address, or one IPv6 subscriber's /64, all of which a household may use at once.
TEST(PeerAddress, AnIPv6AddressCountsByItsNetworkAndAMappedIPv4AddressAsItself) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"192.0.2.7", "192.0.2.7"},
        {"::ffff:192.0.2.7", "192.0.2.7"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::1", "::/64"},
        {"fe80::1%eth0", "fe80::/64"},
        {"", ""},
        {"no address", "no address"},
    };
    for (const auto& [peer, counted] : cases)
        EXPECT_EQ(GetCountedAddress(peer), counted) << peer;
}

// Requests one at a time go to the worker that answered the last, rather than round all of them: each thread keeps the
// memory that its requests freed, and a game's own server, which answers a lone player, would otherwise keep that much
// on every worker.
TEST(Doorway, RequestsOneAtATimeAreAnsweredByTheWorkerThatAnsweredLast) {
    Doorway doorway({}, {}, 1 << 10, 1s, 64, 1 << 20);
    const std::unique_ptr<httplib::Server> http = doorway.MakeServer();
    std::mutex mutex;
    std::set<std::thread::id> answerers;
    http->Post("/Ask", [&](const httplib::Request&, httplib::Response& response) {
        const std::scoped_lock lock(mutex);
        answerers.insert(std::this_thread::get_id());
        response.set_content("{}", "application/json");
    });
    http->set_keep_alive_max_count(1);
    int socket = -1;
    http->set_socket_options([&socket](int listening) { socket = listening; });
    const int port = http->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    listen(socket, SOMAXCONN);
    doorway.Listen(socket);

    constexpr int REQUESTS = 3 * Doorway::WORKER_COUNT;
    for (int request = 0; request < REQUESTS; ++request) {
        const Connection connection(fmt::format("http://127.0.0.1:{}", port));
        connection.Send(MakeRawPost("Ask", "{}"));
        ASSERT_THAT(connection.ReadUntilClosed(2s).value_or(""), testing::StartsWith("HTTP/1.1 200"));
    }
    doorway.Close();
    close(socket);
    // Another may take one that comes before the last has gone back to wait.
    EXPECT_LE(answerers.size(), 3);
}

// Listening on every address of both kinds, the server sees an IPv4 peer mapped into IPv6: it is still an address of
// its own, and not of one /64 with every other IPv4 peer. A player on the IPv6 loopback is answered.
TEST(Doorway, ListeningOnBothKindsEachIPv4PeerIsAnAddressOfItsOwn) {
    const TemporaryFolder folder;
    ManualClock clock;
    GameServer server{folder.GetPath(), clock};
    const HttpListener listener{server, {.m_host = "::"}};
    std::vector<std::unique_ptr<Connection>> open;
    for (int index = 0; index < Doorway::MAX_CONNECTIONS_PER_ADDRESS; ++index)
        open.push_back(std::make_unique<Connection>(listener.GetUrl(), "127.0.0.2"));
    const Connection another(listener.GetUrl(), "127.0.0.2");
    EXPECT_EQ(another.ReadUntilClosed(200ms), "");
    const Connection elsewhere(listener.GetUrl(), "127.0.0.3");
    EXPECT_EQ(elsewhere.ReadUntilClosed(200ms), std::nullopt) << "another IPv4 address is let in";

    const std::string url = listener.GetUrl();
    CurlTransport http;
    const RemotePlayer ada(http, "http://[::1]" + url.substr(url.rfind(':')));
    EXPECT_EQ(ada.Post("GetGamesList").m_status, 200);
}

// Addresses that together hold every connection that may be open, each under its own limit. The one that holds the most
// makes room, its oldest first, for an address that holds fewer; it gets none for itself.
TEST(Doorway, ManyAddressesTogetherKeepNoOtherAddressOut) {
    const ScopedWordList words{Assets::Read(WordManager::WORD_LIST_ASSET)};
    const TemporaryFolder folder;
    ManualClock clock;
    GameServer server{folder.GetPath(), clock};
    const HttpListener listener{server, {.m_maxConnections = 40}};
    std::map<std::string, std::vector<std::unique_ptr<Connection>>> open;
    for (const auto& [address, count] : {std::pair("127.0.0.2", 16), {"127.0.0.3", 12}, {"127.0.0.4", 12}}) {
        for (int index = 0; index < count; ++index)
            open[address].push_back(std::make_unique<Connection>(listener.GetUrl(), address));
    }
    std::this_thread::sleep_for(100ms);
    auto& most = open["127.0.0.2"];

    const Connection fromTheMost(listener.GetUrl(), "127.0.0.2");
    EXPECT_EQ(fromTheMost.ReadUntilClosed(1s), "");
    EXPECT_EQ(most.front()->ReadUntilClosed(10ms), std::nullopt);

    const Connection fromFewer(listener.GetUrl(), "127.0.0.3");
    EXPECT_EQ(most[0]->ReadUntilClosed(1s), "") << "the oldest of the address that holds the most";
    EXPECT_EQ(fromFewer.ReadUntilClosed(10ms), std::nullopt);

    CurlTransport http;
    const RemotePlayer ada(http, listener.GetUrl());
    EXPECT_EQ(ada.Post("GetGamesList").m_status, 200);
    EXPECT_EQ(most[1]->ReadUntilClosed(1s), "");
    for (const char* address : {"127.0.0.3", "127.0.0.4"}) {
        for (const auto& connection : open[address])
            EXPECT_EQ(connection->ReadUntilClosed(1ms), std::nullopt) << address;
    }
}

// One connection from each of more addresses than may be open together, each sending only a head that claims a large
// body, and opened again five times a second once it is closed. Every address holds one, and a genuine player's from
// another address, which holds none, still gets in. A head buys no time for a body that never starts.
TEST(Doorway, OneIdleConnectionFromEachOfManyAddressesKeepsNoOtherAddressOut) {
    const ScopedWordList words{Assets::Read(WordManager::WORD_LIST_ASSET)};
    const TemporaryFolder folder;
    ManualClock clock;
    GameServer server{folder.GetPath(), clock};
    constexpr int CAP = 40, ADDRESSES = 60;
    const std::string head = "POST /Ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                             "Content-Length: 2000000\r\n\r\n";
    {
        const HttpListener quick{server, {.m_requestTime = 500ms}};
        const Connection claimed(quick.GetUrl());
        claimed.Send(head);
        EXPECT_NE(claimed.ReadUntilClosed(1500ms), std::nullopt) << "the claimed length bought time";
    }

    // With the usual time for a head, none is dropped by its deadline while the attack goes on.
    const HttpListener listener{server, {.m_maxConnections = CAP}};
    const auto open = [&](int index) {
        auto connection = std::make_unique<Connection>(listener.GetUrl(), fmt::format("127.0.4.{}", index + 1).c_str());
        connection->Send(head);
        return connection;
    };

    CurlTransport http;
    const RemotePlayer ada(http, listener.GetUrl());
    std::atomic<int> closed = 0, pings = 0, dropped = 0;
    // On a busy machine a ping that has not been read yet may be the oldest waiting connection when the server makes
    // room, and is closed: a rare one, where every ping was before.
    const auto ping = [&] {
        ++pings;
        dropped += ada.Post("Ping").m_status != 200;
    };
    const GenuineTimes times = TimeGenuineRequests(ping, [&] {
        std::vector<std::unique_ptr<Connection>> held(ADDRESSES);
        for (const auto end = SteadyClock::now() + 2s; SteadyClock::now() < end;) {
            for (int index = 0; index < ADDRESSES; ++index) {
                if (held[index] && !held[index]->GetIsClosed())
                    continue;
                closed += held[index] != nullptr;
                held[index] = open(index);
            }
            std::this_thread::sleep_for(200ms);
        }
    });
    ExpectUsualTimes(times);
    EXPECT_LE(dropped * 20, pings) << dropped << " of " << pings << " pings were closed unanswered";
    EXPECT_GT(closed, 0) << "the server was never full";
}

// Readers that take a large reply a little at a time, from one address, more of them than there are workers. An address
// has only a few workers at once, and a reply that is not taken in time is cut off, so a genuine player on another
// address is answered in the usual time.
TEST(Doorway, SlowReadersHoldOnlyAFewWorkersAndOnlySoLong) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP()
        << "each large answer is made with the database held, which the race detector slows past the usual time";
#endif
    const ScopedWordList words{Assets::Read(WordManager::WORD_LIST_ASSET)};
    const TemporaryFolder folder;
    ManualClock clock;
    GameServer server{folder.GetPath(), clock};
    const HttpListener listener{server, {.m_requestTime = 200ms}};
    constexpr const char* FROM = "127.0.5.1";
    LoopbackTransport mallorysHttp{FROM};
    const RemotePlayer mallory(mallorysHttp, listener.GetUrl());
    const Json::Object save{{"name", "Save_mallory"},
                            {"description", "Glyph Tumble Level: 3"},
                            {"playedTime", 60},
                            {"replaces", Json::Array()},
                            {"data", EncodeBase64("save")}};
    const int64_t version = mallory.Ask("Saves/Commit", save)["data"]["version"].AsLong();
    // It stands for any large answer, as an account's with thousands of friends, and is more than the loopback holds
    // on its way.
    constexpr size_t LARGE = 6 << 20;
    Database(folder.GetPath() / GameServer::DATABASE_FILE, SCHEMA)
        .Run("UPDATE saves SET data = ? WHERE version = ?", std::string(LARGE, 'A'), version);
    const std::string read = MakeRawPost(
        "Saves/Read",
        Json(Json::Object{{"uid", mallory.m_entry.m_userID}, {"idToken", mallory.m_token}, {"version", version}})
            .Write());
    const auto open = [&] {
        auto connection = std::make_unique<Connection>(listener.GetUrl(), FROM, 1024);
        connection->Send(read);
        return connection;
    };

    {
        const auto whole = open();
        const size_t replySize = whole->ReadUntilClosed(5s).value_or("").size();
        ASSERT_GT(replySize, LARGE);
        // Its time: 200 ms, and as long again for every 640 KB.
        const auto slow = open();
        std::this_thread::sleep_for(3s);
        const std::optional<std::string> taken = slow->ReadUntilClosed(1s);
        ASSERT_NE(taken, std::nullopt);
        EXPECT_LT(taken->size(), replySize) << "the reply was not cut off";
    }

    CurlTransport http;
    const RemotePlayer ada(http, listener.GetUrl());
    const auto play = [&] {
        const HttpResponse response = ada.Post("GetGamesList");
        EXPECT_EQ(response.m_status, 200) << response.m_text;
    };
    const GenuineTimes times = TimeGenuineRequests(play, [&] {
        std::vector<std::unique_ptr<Connection>> slow;
        while (slow.size() < Doorway::WORKER_COUNT + 4)
            slow.push_back(open());
        std::this_thread::sleep_for(3s);
    });
    ExpectUsualTimes(times);
}

// Many addresses, each with as many connections as it may have answered at once, sending cheap requests of their own
// accounts back to back, many more of them together than there are workers. The workers are shared by address, the
// one served longest ago first, so a genuine player on another address waits for a worker to come free, not for every
// request that came before theirs: theirs are answered well within the flood's own time.
TEST(Doorway, ManyAddressesSendingCheapRequestsBackToBackKeepNoOtherAddressWaiting) {
    const ScopedWordList words{Assets::Read(WordManager::WORD_LIST_ASSET)};
    const TemporaryFolder folder;
    ManualClock clock;
    GameServer server{folder.GetPath(), clock};
    const HttpListener listener{server};
    constexpr int ADDRESSES = 32, EACH = Doorway::MAX_ANSWERED_PER_ADDRESS;
    static_assert(ADDRESSES * EACH > 4 * Doorway::WORKER_COUNT);
    std::vector<std::string> requests;
    for (int index = 0; index < ADDRESSES; ++index) {
        LoopbackTransport http{fmt::format("127.0.7.{}", index + 1)};
        const RemotePlayer mallory(http, listener.GetUrl());
        requests.push_back(
            MakeRawPost("GetGamesList",
                        Json(Json::Object{{"uid", mallory.m_entry.m_userID}, {"idToken", mallory.m_token}}).Write()));
    }

    CurlTransport http;
    const RemotePlayer ada(http, listener.GetUrl());
    int played = 0;
    const auto play = [&] {
        const char* action = ++played % 2 ? "Ping" : "GetGamesList";
        const HttpResponse response = ada.Post(action);
        EXPECT_EQ(response.m_status, 200) << action << ": " << response.m_text;
    };
    std::vector<std::vector<std::chrono::microseconds>> floods(ADDRESSES * EACH);
    const GenuineTimes times = TimeGenuineRequests(play, [&] {
        std::vector<std::jthread> senders;
        const auto end = SteadyClock::now() + 3s;
        for (int index = 0; index < ADDRESSES * EACH; ++index) {
            senders.emplace_back([&, index] {
                const std::string from = fmt::format("127.0.7.{}", index / EACH + 1);
                while (SteadyClock::now() < end) {
                    const auto start = SteadyClock::now();
                    const Connection connection(listener.GetUrl(), from.c_str());
                    connection.Send(requests[index / EACH]);
                    const bool isAnswered = connection.ReadUntilClosed(5s).value_or("").starts_with("HTTP/1.1 200");
                    if (isAnswered)
                        floods[index].push_back(
                            std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - start));
                }
            });
        }
    });
    ExpectUsualTimes(times);
    std::vector<std::chrono::microseconds> flood;
    for (const auto& own : floods)
        flood.insert(flood.end(), own.begin(), own.end());
    ASSERT_GT(flood.size(), 1000U) << "the flood was answered";
    std::ranges::sort(flood);
    const auto middle = [](const auto& sorted) { return sorted[sorted.size() / 2]; };
    // Shared by address, the genuine player waits about one round while a flooding address waits behind its own; first
    // come, first served, both wait alike. A loaded machine blurs the rounds, so the margin is a quarter.
    EXPECT_LT(middle(times.m_underAttack), middle(flood) * 3 / 4)
        << "the flood's took " << middle(flood).count() << " us in the middle";
}

// The usual soft limit of open files, which the server cannot raise here: idle connections from many addresses, each
// under its own limit, closed as they may be and opened again at once. The server takes no more than the limit leaves,
// and a genuine player on another address is answered in the usual time.
TEST(Doorway, IdleConnectionsFromManyAddressesLeaveAnOpenFileForAnother) {
    constexpr int ADDRESSES = 18, EACH = 60, OPEN_FILE_LIMIT = 1024;
    static_assert(EACH < Doorway::MAX_CONNECTIONS_PER_ADDRESS && ADDRESSES * EACH > OPEN_FILE_LIMIT);
    rlimit own{};
    getrlimit(RLIMIT_NOFILE, &own);
    own.rlim_cur = own.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &own) != 0 || own.rlim_cur < ADDRESSES * EACH + 256)
        GTEST_SKIP() << "the attack needs more open files than this test may have";
    const TemporaryFolder folder;
    const ServerProcess server(folder.GetPath(), {}, OPEN_FILE_LIMIT);
    CurlTransport http;
    const RemotePlayer ada(http, server.GetUrl());

    std::atomic<bool> isAttacking = true;
    std::atomic<int> closed = 0;
    std::jthread attack([&] {
        std::vector<std::unique_ptr<Connection>> open(ADDRESSES * EACH);
        while (isAttacking) {
            for (size_t index = 0; index < open.size() && isAttacking; ++index) {
                if (open[index] && !open[index]->GetIsClosed())
                    continue;
                closed += open[index] != nullptr;
                try {
                    const std::string from = fmt::format("127.0.3.{}", 1 + index / EACH);
                    open[index] = std::make_unique<Connection>(server.GetUrl(), from.c_str());
                } catch (const std::runtime_error&) {
                    open[index].reset();
                }
            }
            std::this_thread::sleep_for(10ms);
        }
    });
    std::this_thread::sleep_for(2s);

    std::chrono::milliseconds slowest{};
    for (int ping = 0; ping < 10; ++ping) {
        const auto start = SteadyClock::now();
        EXPECT_EQ(ada.Post("Ping").m_status, 200);
        slowest = std::max(slowest, std::chrono::ceil<std::chrono::milliseconds>(SteadyClock::now() - start));
        std::this_thread::sleep_for(200ms);
    }
    isAttacking = false;
    EXPECT_LT(slowest, 500ms);
    EXPECT_GT(closed, 0) << "the server was never full";
}

// With no open file left for one more connection, the address that holds the most closes its oldest waiting one, as it
// does when all that may be open are. The server shares its open files with this test, which takes every one left.
TEST(Doorway, WithNoOpenFileLeftTheAddressThatHoldsTheMostMakesRoom) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers open a pipe of their own to tell whether memory may be read, and this leaves none";
#endif
    const TemporaryFolder folder;
    ManualClock clock;
    GameServer server{folder.GetPath(), clock};
    const HttpListener listener{server};
    std::vector<std::unique_ptr<Connection>> open;
    for (const char* address : {"127.0.0.2", "127.0.0.2", "127.0.0.2", "127.0.0.3"})
        open.push_back(std::make_unique<Connection>(listener.GetUrl(), address));
    std::this_thread::sleep_for(100ms);

    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlimit before = limit;
    limit.rlim_cur = static_cast<rlim_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {})) + 8;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    std::vector<int> taken;
    for (int file; (file = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        taken.push_back(file);
    close(taken.back());
    taken.pop_back();
    std::optional<std::string> reply;
    {
        const Connection genuine(listener.GetUrl(), "127.0.0.4");
        genuine.Send(MakeRawPost("Ping", "{}"));
        reply = genuine.ReadUntilClosed(2s);
    }
    for (const int file : taken)
        close(file);
    setrlimit(RLIMIT_NOFILE, &before);

    EXPECT_THAT(reply.value_or(""), testing::StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(open[0]->ReadUntilClosed(1s), "") << "the oldest of the address that holds the most";
    for (size_t index = 1; index < open.size(); ++index)
        EXPECT_EQ(open[index]->ReadUntilClosed(1ms), std::nullopt) << index;
}

// Wrong passwords sent all together from many addresses, each its first guess: only a few are checked at once, and a
// few more wait their turn; the rest are refused at once, so that their hashes neither slow the server nor fill its
// memory.
TEST(Doorway, OnlyAFewPasswordsAreCheckedAtOnce) {
    const TemporaryFolder folder;
    const ServerProcess server(folder.GetPath());
    constexpr int GUESSES = 12;
    static_assert(GUESSES > PasswordTurn::BOUNDS.m_atOnce + PasswordTurn::BOUNDS.m_maxWaiting);
    const auto signIn = [&](int guess) {
        return MakeRawPost(
            "Auth/SignIn",
            fmt::format(R"({{"provider":"password","email":"nobody{}@example.com","secret":"guess"}})", guess));
    };
    std::vector<std::unique_ptr<Connection>> guesses;
    for (int guess = 0; guess < GUESSES; ++guess)
        guesses.push_back(std::make_unique<Connection>(server.GetUrl(), fmt::format("127.0.1.{}", guess + 1).c_str()));
    for (int guess = 0; guess < GUESSES; ++guess)
        guesses[guess]->Send(signIn(guess));
    int checked = 0, refused = 0;
    for (const auto& guess : guesses) {
        const std::string reply = guess->ReadUntilClosed(10s).value_or("");
        checked += reply.find("INVALID_CREDENTIAL") != reply.npos;
        refused += reply.find("SERVER_BUSY") != reply.npos;
    }
    EXPECT_GE(checked, 1);
    EXPECT_GE(refused, 1);
    EXPECT_EQ(checked + refused, GUESSES);

    const Connection later(server.GetUrl(), "127.0.1.100");
    later.Send(signIn(GUESSES));
    EXPECT_THAT(later.ReadUntilClosed(10s).value_or(""), testing::HasSubstr("INVALID_CREDENTIAL"))
        << "the turns are given back";
}

// Accounts cost nothing to make, and each multiplies what one account may do: an address makes a few at once, and then
// one every so often. Those it has made play on, and another address is not held up.
TEST_F(DoorwayDeadline, AnAddressMakesOnlySoManyAccounts) {
    CurlTransport http;
    const auto signIn = [&](const Json::Object& credential) {
        const HttpResponse response =
            http.Send(HttpRequest::Post(m_listener.GetUrl() + "Auth/SignIn", Json(credential))).Get();
        EXPECT_EQ(response.m_status, 200) << response.m_text;
        const Json reply = Json::Parse(response.m_text);
        const Json* error = reply.Find("error");
        return error ? error->AsString() : "";
    };
    const Json::Object anonymous{{"provider", "anonymous"}, {"secret", ""}};
    const Json::Object known{{"provider", "playgames"}, {"secret", MakeSecret(32)}};
    ASSERT_EQ(signIn(known), "");
    std::vector<RemotePlayer> players;
    while (players.size() + 2 < 32)
        players.emplace_back(http, m_listener.GetUrl());
    ASSERT_EQ(signIn(anonymous), "");
    for (const Json::Object& credential :
         {anonymous, Json::Object{{"provider", "playgames"}, {"secret", MakeSecret(32)}}})
        EXPECT_EQ(signIn(credential), "TOO_MANY_SIGN_INS") << Json(credential).Write();

    EXPECT_EQ(signIn(known), "") << "one made before signs in again";
    EXPECT_EQ(players.front().Post("GetGamesList").m_status, 200);
    const Connection another(m_listener.GetUrl(), "127.0.0.2");
    another.Send(MakeRawPost("Auth/SignIn", Json(anonymous).Write()));
    EXPECT_THAT(another.ReadUntilClosed(2s).value_or(""), testing::HasSubstr("refreshToken"));

    m_clock.Advance(std::chrono::minutes(10));
    EXPECT_EQ(signIn(anonymous), "");
    EXPECT_EQ(signIn(anonymous), "TOO_MANY_SIGN_INS");
    m_clock.Advance(std::chrono::hours(6));
    for (int account = 0; account < 32; ++account)
        ASSERT_EQ(signIn(anonymous), "") << account;
    EXPECT_EQ(signIn(anonymous), "TOO_MANY_SIGN_INS");
}

} // namespace
} // namespace glyph
