// Sign-ins that keep the password checks busy, from one address and from many, against a genuine player's on another.
#include "server/actions/PasswordTurn.h"

#include "core/Secrets.h"
#include "core/ServiceProtocol.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"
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
    EXPECT_LT(TimeSignIns(m_ada, 10), 2 * m_usual + 200ms);
    EXPECT_GT(flood.m_letIn, 0);
}

// More addresses than there are checks and places to wait, each signing in to its own account from two threads, so that
// some must be refused. The genuine player signs in now and then, and so has been served less lately than any of them:
// they are not refused, their sign-in waits a round, in turn, and their other requests are answered in their usual
// time.
TEST_F(PasswordTurns, ManyAddressesSigningInTogetherKeepNobodyElseOut) {
    static_assert(PasswordTurn::AT_ONCE + PasswordTurn::MAX_WAITING < 12);
    std::vector<std::unique_ptr<EmailPlayer>> many;
    for (int address = 0; address < 12; ++address)
        many.push_back(std::make_unique<EmailPlayer>(m_server.GetUrl(), fmt::format("127.0.6.{}", address + 1)));
    const SignInFlood flood(many, 2);
    // Long enough for every address that floods to have been served since.
    EXPECT_LT(TimeSignIns(m_ada, 5, 8 * m_usual), 4 * m_usual + 200ms);
    std::chrono::milliseconds slowest{};
    for (int request = 0; request < 10; ++request) {
        const auto start = SteadyClock::now();
        EXPECT_EQ(m_ada.m_player.Post("GetGamesList").m_status, 200);
        slowest = std::max(slowest, std::chrono::ceil<std::chrono::milliseconds>(SteadyClock::now() - start));
    }
    EXPECT_LT(slowest, 500ms);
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
    EXPECT_EQ(signIn("127.0.7.1", known), "TOO_MANY_ATTEMPTS");
    EXPECT_EQ(signIn("127.0.7.1", wrong(0)), "TOO_MANY_ATTEMPTS");
    EXPECT_LT(SteadyClock::now() - start, 50ms) << "no password was checked";
    EXPECT_TRUE(post("127.0.7.1", "Auth/Token", {{"refreshToken", neighbour}}).Find("idToken"));
    EXPECT_EQ(signIn("127.0.7.2", known), "");

    clock.Advance(std::chrono::minutes(1));
    EXPECT_EQ(signIn("127.0.7.1", known), "");
}

} // namespace
} // namespace glyph
