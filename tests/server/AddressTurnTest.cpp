// Sign-ins that keep the password checks busy, long logs that keep the rules busy, and requests that hold the database
// long, from one address and from many, against a genuine player's requests on another.
#include "server/actions/AddressTurn.h"

#include "core/Assets.h"
#include "core/Secrets.h"
#include "core/ServiceProtocol.h"
#include "rules/actions/LetterActions.h"
#include "rules/words/WordManager.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"
#include "server/store/Players.h"
#include "support/GenuineTimes.h"
#include "support/LoopbackPeer.h"
#include "support/ManualClock.h"
#include "support/RemotePlayer.h"
#include "support/ServerProcess.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr std::string_view PASSWORD = "right horse battery";

// A player with an e-mail login, on a machine of their own.
struct EmailPlayer {
    EmailPlayer(const std::string& url, std::string address)
        : m_http(std::move(address)), m_player(m_http, url), m_email(m_player.m_entry.m_userID + "@example.com") {
        m_player.Ask("Auth/Link", {{"provider", EMAIL_PROVIDER_ID}, {"email", m_email}, {"secret", PASSWORD}});
    }

    // The error it is refused with, or "" when it is let in.
    std::string SignIn() const {
        const Json body = Json::Object{{"provider", EMAIL_PROVIDER_ID}, {"email", m_email}, {"secret", PASSWORD}};
        const HttpResponse response = m_http.Send(HttpRequest::Post(m_player.m_url + "Auth/SignIn", body)).Get();
        if (response.m_status != 200)
            return response.m_text;
        const Json reply = Json::Parse(response.m_text);
        const Json* error = reply.Find("error");
        return error ? error->AsString() : "";
    }

    mutable LoopbackTransport m_http;
    RemotePlayer m_player;
    const std::string m_email;
};

// Signs in again and again, on threads of its own, until it ends.
class SignInFlood {
public:
    SignInFlood(const std::vector<std::unique_ptr<EmailPlayer>>& players, int threadsEach) {
        for (const auto& player : players) {
            for (int thread = 0; thread < threadsEach; ++thread) {
                m_threads.emplace_back([this, &player = *player](const std::stop_token& stop) {
                    while (!stop.stop_requested())
                        ++(player.SignIn().empty() ? m_letIn : m_refused);
                });
            }
        }
        std::this_thread::sleep_for(300ms);
    }

    std::atomic<int> m_letIn = 0, m_refused = 0;

private:
    std::vector<std::jthread> m_threads;
};

// How long the genuine player's sign-ins take, each of which must let them in, with a pause before each.
std::chrono::milliseconds TimeSignIns(const EmailPlayer& player, int count, std::chrono::milliseconds pause = {}) {
    std::chrono::milliseconds slowest{};
    for (int signIn = 0; signIn < count; ++signIn) {
        std::this_thread::sleep_for(pause);
        const auto start = SteadyClock::now();
        EXPECT_EQ(player.SignIn(), "") << "sign-in " << signIn;
        slowest = std::max(slowest, std::chrono::ceil<std::chrono::milliseconds>(SteadyClock::now() - start));
    }
    return slowest;
}

class PasswordTurns : public testing::Test {
protected:
    const TemporaryFolder m_folder;
    const ServerProcess m_server{m_folder.GetPath()};
    const EmailPlayer m_ada{m_server.GetUrl(), "127.0.5.1"};
    // Their usual time, with nobody else signing in.
    const std::chrono::milliseconds m_usual = TimeSignIns(m_ada, 3);
};

// Four threads sign in to their own account with its right password, from one address: it has one check at a time,
// and another owner's sign-ins take the other.
TEST_F(PasswordTurns, AnAddressSigningInToItsOwnAccountKeepsNobodyElseOut) {
    std::vector<std::unique_ptr<EmailPlayer>> mallory;
    mallory.push_back(std::make_unique<EmailPlayer>(m_server.GetUrl(), "127.0.5.2"));
    const SignInFlood flood(mallory, 4);
    // Served in turn, not held to the end of the wait: the checks share the machine's cores with the flood's, so a busy
    // machine is given ten times the usual.
    EXPECT_LT(TimeSignIns(m_ada, 10), std::max(10 * m_usual, 3000ms));
    EXPECT_GT(flood.m_letIn, 0);
}

// More addresses than there are checks and places to wait, each signing in to its own account from two threads, so that
// some must be refused. The genuine player signs in now and then, and so has been served less lately than any of them:
// they are not refused, their sign-in waits a round, in turn, and their other requests are answered in their usual
// time.
TEST_F(PasswordTurns, ManyAddressesSigningInTogetherKeepNobodyElseOut) {
    static_assert(PasswordTurn::BOUNDS.m_atOnce + PasswordTurn::BOUNDS.m_maxWaiting < 12);
    std::vector<std::unique_ptr<EmailPlayer>> many;
    for (int address = 0; address < 12; ++address)
        many.push_back(std::make_unique<EmailPlayer>(m_server.GetUrl(), fmt::format("127.0.6.{}", address + 1)));
    const SignInFlood flood(many, 2);
    // Long enough for every address that floods to have been served since.
    EXPECT_LT(TimeSignIns(m_ada, 5, 8 * m_usual), std::max(10 * m_usual, 3000ms));
    std::chrono::milliseconds slowest{};
    for (int request = 0; request < 10; ++request) {
        const auto start = SteadyClock::now();
        EXPECT_EQ(m_ada.m_player.Post("GetGamesList").m_status, 200);
        slowest = std::max(slowest, std::chrono::ceil<std::chrono::milliseconds>(SteadyClock::now() - start));
    }
    EXPECT_LT(slowest, 1000ms);
    EXPECT_GT(flood.m_refused, 0) << "the places to wait were never all taken";
}

// Every sign-in counts, whatever comes of it, and one refused for it spends no check. A player behind the same address
// plays on, for a session goes on without signing in; another address is not held up; and the count starts again after
// a minute.
TEST(SignInRate, AnAddressSignsInOnlySoOftenAMinute) {
    const TemporaryFolder folder;
    ManualClock clock;
    GameServer server{folder.GetPath(), clock};
    const HttpListener listener{server};
    const auto post = [&](const char* from, const char* action, const Json::Object& body) {
        LoopbackTransport http(from);
        const HttpResponse response = http.Send(HttpRequest::Post(listener.GetUrl() + action, Json(body))).Get();
        EXPECT_EQ(response.m_status, 200) << response.m_text;
        return Json::Parse(response.m_text);
    };
    const auto signIn = [&](const char* from, const Json::Object& credential) {
        const Json reply = post(from, "Auth/SignIn", credential);
        const Json* error = reply.Find("error");
        return error ? error->AsString() : "";
    };
    const Json::Object known{{"provider", "playgames"}, {"secret", MakeSecret(32)}};
    const auto wrong = [](int count) {
        return Json::Object{{"provider", EMAIL_PROVIDER_ID},
                            {"email", fmt::format("nobody{}@example.com", count)},
                            {"secret", "wrong"}};
    };
    // An account of its own, whose session the others' sign-ins leave alone.
    const Json::Object neighboursAccount{{"provider", "playgames"}, {"secret", MakeSecret(32)}};
    const std::string neighbour = post("127.0.7.1", "Auth/SignIn", neighboursAccount)["refreshToken"].AsString();
    for (int count = 2; count <= 60; ++count) {
        const bool isWrong = count % 10 == 0;
        ASSERT_EQ(signIn("127.0.7.1", isWrong ? wrong(count) : known), isWrong ? "INVALID_CREDENTIAL" : "") << count;
    }
    const auto start = SteadyClock::now();
    EXPECT_EQ(signIn("127.0.7.1", known), "TOO_MANY_SIGN_INS");
    EXPECT_EQ(signIn("127.0.7.1", wrong(0)), "TOO_MANY_SIGN_INS");
    EXPECT_LT(SteadyClock::now() - start, 50ms) << "no password was checked";
    EXPECT_TRUE(post("127.0.7.1", "Auth/Token", {{"refreshToken", neighbour}}).Find("idToken"));
    EXPECT_EQ(signIn("127.0.7.2", known), "");

    clock.Advance(std::chrono::minutes(1));
    EXPECT_EQ(signIn("127.0.7.1", known), "");
}

// The most actions that a replayed log may hold.
constexpr size_t MAX_ACTIONS = 4000;

// A player and their friend on a machine of their own, with the first turn of a game between them.
struct CoopPlayer {
    // With shuffles before the turn is played, until its log holds so many actions.
    CoopPlayer(const std::string& url, std::string address, size_t actions = 0)
        : m_http(std::move(address)), m_player(m_http, url), m_friend(m_http, url) {
        m_player.Befriend(m_friend);
        m_turn = m_player.Play(m_player.GetGameWith(m_friend), [&](State& state) {
            while (state.m_gameActions.size() < actions)
                state.DoGameAction(ShuffleLettersActionData().CreateAction());
        });
        m_request = MakeRequest("InsertGameData", m_turn);
    }

    size_t GetActionCount() const { return Json(m_turn)["gameData"]["m_gameActions"].AsArray().size(); }
    // Sent again, the turn is played again and taken once.
    int SendTurn() const { return m_player.Post("InsertGameData", m_turn).m_status; }
    // The same, from bytes written once, as a flood sends it.
    int SendTurnAgain() const { return SendRaw(m_request); }
    // Bytes of a whole request, from the player's address: the reply's status.
    int SendRaw(const std::string& request) const {
        const LoopbackConnection connection(m_player.m_url, m_http.GetAddress().c_str());
        connection.Send(request);
        const std::string reply = connection.ReadUntilClosed(30s).value_or("");
        return reply.starts_with("HTTP/1.1 ") ? std::stoi(reply.substr(9, 3)) : 0;
    }
    // An action of the player's, written once.
    std::string MakeRequest(const std::string& action, const Json::Object& members) const {
        Json body = members;
        body.Set("uid", m_player.m_entry.m_userID);
        body.Set("idToken", m_player.m_token);
        return MakeRawPost(action, body.Write());
    }

    LoopbackTransport m_http;
    RemotePlayer m_player;
    RemotePlayer m_friend;
    Json::Object m_turn;
    std::string m_request;
};

class UploadTurns : public testing::Test {
protected:
    const ScopedWordList m_words{Assets::Read(WordManager::WORD_LIST_ASSET)};
    const TemporaryFolder m_folder;
    const ServerProcess m_server{m_folder.GetPath()};
};

// Four addresses send the longest log that the rules take from sixteen threads each, again and again: each has only a
// few replays at a time, the places to wait fill and some of theirs are refused, while a genuine player on another
// address sends their turn and lists their games in the usual time.
TEST_F(UploadTurns, LongLogsFromSeveralAddressesKeepNobodyElseWaiting) {
    std::vector<std::unique_ptr<CoopPlayer>> mallory;
    for (int address = 0; address < 4; ++address)
        mallory.push_back(
            std::make_unique<CoopPlayer>(m_server.GetUrl(), fmt::format("127.0.9.{}", address + 1), MAX_ACTIONS - 20));
    ASSERT_GT(mallory.front()->GetActionCount(), MAX_ACTIONS - 20);
    ASSERT_LE(mallory.front()->GetActionCount(), MAX_ACTIONS);
    const auto start = SteadyClock::now();
    ASSERT_EQ(mallory.front()->SendTurn(), 200) << "the rules take the longest log";
    const auto longest = std::chrono::ceil<std::chrono::milliseconds>(SteadyClock::now() - start);

    const CoopPlayer ada(m_server.GetUrl(), "127.0.9.100");
    std::atomic<int> taken = 0, refused = 0;
    const GenuineTimes times = TimeGenuineRequests(
        [&] {
            EXPECT_EQ(ada.SendTurn(), 200);
            EXPECT_EQ(ada.m_player.Post("GetGamesList").m_status, 200);
        },
        [&] {
            std::vector<std::jthread> threads;
            const auto end = SteadyClock::now() + 3s;
            for (const auto& player : mallory) {
                for (int thread = 0; thread < 16; ++thread) {
                    threads.emplace_back([&, &player = *player] {
                        while (SteadyClock::now() < end) {
                            const int status = player.SendTurnAgain();
                            ++(status == 200 ? taken : refused);
                            EXPECT_THAT(status, testing::AnyOf(200, 429));
                        }
                    });
                }
            }
        });
    // Its turn waits at most for one of the flood's to end, which the race detector makes take a second and more.
    ExpectUsualTimes(times, 2 * longest);
    EXPECT_GT(taken, 0);
    EXPECT_GT(refused, 0) << "the places to wait were never all taken";
    fmt::print(
        "The longest log took {} ms. The genuine player's turn and list took {} ms in the middle and {} ms at the "
        "slowest ({} and {} ms alone); of the flood {} were taken and {} refused\n",
        longest.count(), times.m_underAttack[times.m_underAttack.size() / 2].count(),
        times.m_underAttack.back().count(), times.m_alone[times.m_alone.size() / 2].count(),
        times.m_alone.back().count(), taken.load(), refused.load());
}

// The longest log that the rules take is played, and one action more is refused before it is.
TEST_F(UploadTurns, ALogOfOneActionMoreThanTheMostIsRefusedAsTooLarge) {
    // Shuffled until the log is as long, less what the turn adds after the shuffles.
    int address = 0;
    const auto withActions = [&](size_t actions) {
        size_t shuffled = actions;
        for (;;) {
            auto player =
                std::make_unique<CoopPlayer>(m_server.GetUrl(), fmt::format("127.0.9.{}", ++address), shuffled);
            if (player->GetActionCount() == actions)
                return player;
            shuffled -= player->GetActionCount() - actions;
        }
    };
    const auto longestPlayer = withActions(MAX_ACTIONS);
    const auto overPlayer = withActions(MAX_ACTIONS + 1);
    const CoopPlayer& longest = *longestPlayer;
    const CoopPlayer& over = *overPlayer;
    ASSERT_EQ(longest.GetActionCount(), MAX_ACTIONS);
    ASSERT_EQ(over.GetActionCount(), MAX_ACTIONS + 1);
    EXPECT_EQ(over.SendTurn(), 413);
    EXPECT_EQ(longest.SendTurn(), 200);
    EXPECT_EQ(over.m_player.Post("GetGamesList").m_status, 200);
}

// Requests that hold the database long, sent back to back from eight addresses with four connections each, while a
// genuine player on another address pings, sends their turn and lists their games: the database is taken by the
// address served longest ago, so they wait for about one of each address's requests, and a ping waits for none.
struct DearRead {
    std::string m_name;
    // The action and its members, for the player of a game whose first turn is the longest log.
    std::function<std::pair<std::string, Json::Object>(const CoopPlayer&)> m_make;
};

class DatabaseTurns : public UploadTurns, public testing::WithParamInterface<DearRead> {};

TEST_P(DatabaseTurns, DearRequestsFromManyAddressesKeepNobodyElseWaiting) {
    std::vector<std::unique_ptr<CoopPlayer>> mallory;
    std::vector<std::string> requests;
    for (int address = 0; address < 8; ++address) {
        const auto& player = *mallory.emplace_back(
            std::make_unique<CoopPlayer>(m_server.GetUrl(), fmt::format("127.0.10.{}", address + 1), MAX_ACTIONS - 20));
        ASSERT_EQ(player.SendTurn(), 200);
        const auto [action, members] = GetParam().m_make(player);
        requests.push_back(player.MakeRequest(action, members));
    }
    // What one takes alone, in the middle of a few.
    std::vector<std::chrono::milliseconds> alone;
    for (int request = 0; request < 5; ++request) {
        const auto start = SteadyClock::now();
        ASSERT_EQ(mallory.front()->SendRaw(requests.front()), 200);
        alone.push_back(std::chrono::ceil<std::chrono::milliseconds>(SteadyClock::now() - start));
    }
    std::ranges::sort(alone);
    const auto dear = alone[alone.size() / 2];

    const CoopPlayer ada(m_server.GetUrl(), "127.0.10.100");
    const auto flood = [&] {
        std::vector<std::jthread> threads;
        const auto end = SteadyClock::now() + 3s;
        for (size_t address = 0; address < mallory.size(); ++address) {
            for (int thread = 0; thread < 4; ++thread) {
                threads.emplace_back([&, address] {
                    while (SteadyClock::now() < end)
                        EXPECT_EQ(mallory[address]->SendRaw(requests[address]), 200);
                });
            }
        }
    };
    const GenuineTimes pings = TimeGenuineRequests([&] { EXPECT_EQ(ada.m_player.Post("Ping").m_status, 200); }, flood);
    const GenuineTimes plays = TimeGenuineRequests(
        [&] {
            EXPECT_EQ(ada.SendTurn(), 200);
            EXPECT_EQ(ada.m_player.Post("GetGamesList").m_status, 200);
        },
        flood);
    // A ping reads no table, and so waits for none of theirs.
    ExpectUsualTimes(pings);
    // The turn takes the database before its replay and again after it, and the list once: each time it waits for about
    // one of each address's, a round, and the middle is given half of what it is given at the slowest.
    constexpr int TURNS_TAKEN = 3;
    ExpectUsualTimes(plays, 2 * TURNS_TAKEN * std::ssize(mallory) * dear);
    const auto middle = [](const auto& sorted) { return sorted[sorted.size() / 2].count(); };
    fmt::print(
        "Of {}, one took {} ms alone. The genuine player's ping took {} ms in the middle and {} ms at the slowest "
        "({} and {} ms alone); their turn and list {} and {} ms ({} and {} ms alone)\n",
        GetParam().m_name, dear.count(), middle(pings.m_underAttack), pings.m_underAttack.back().count(),
        middle(pings.m_alone), pings.m_alone.back().count(), middle(plays.m_underAttack),
        plays.m_underAttack.back().count(), middle(plays.m_alone), plays.m_alone.back().count());
}

std::pair<std::string, Json::Object> GetTheGame(const CoopPlayer& player) {
    return {"GetGame", player.m_player.NameGameWith(player.m_friend)};
}

// An event as large as one may be, written in the request.
std::pair<std::string, Json::Object> LogAnEvent(const CoopPlayer&) {
    const Json::Object parameters{{"text", std::string(15 << 10, 'x')}};
    return {"Analytics/Log", {{"name", "flood"}, {"parameters", parameters}}};
}

// The list of as many friends as an account may have, each from an address of their own, as they sign up.
std::pair<std::string, Json::Object> ListAllFriends(const CoopPlayer& player) {
    const std::string& own = player.m_http.GetAddress();
    for (int friendship = 1; friendship < FRIENDS_PER_ACCOUNT; ++friendship) {
        LoopbackTransport http(fmt::format("127.0.{}.{}", 20 + friendship % 4, own.substr(own.rfind('.') + 1)));
        player.m_player.Befriend(RemotePlayer(http, player.m_player.m_url));
    }
    return {"GetGamesList", {}};
}

INSTANTIATE_TEST_SUITE_P(, DatabaseTurns,
                         testing::Values(DearRead{"GetGame", GetTheGame}, DearRead{"AnalyticsLog", LogAnEvent},
                                         DearRead{"GetGamesList", ListAllFriends}),
                         [](const testing::TestParamInfo<DearRead>& read) { return read.param.m_name; });

} // namespace
} // namespace glyph
