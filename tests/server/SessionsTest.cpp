// Refresh tokens and sessions, attacked through real requests as a thief or a flood of sign-ins would, while a genuine
// player on another address is answered in the usual time.
#include "core/Secrets.h"
#include "core/ServiceProtocol.h"
#include "platform/desktop/CurlTransport.h"
#include "server/BuiltInServer.h"
#include "server/store/Schema.h"
#include "support/GenuineTimes.h"
#include "support/LoopbackPeer.h"
#include "support/ManualClock.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

struct Session {
    std::string m_userID;
    std::string m_idToken;
    std::string m_refreshToken;
};

class Sessions : public testing::Test {
protected:
    Json Ask(HttpTransport& http, const std::string& action, const Json& body) {
        const HttpResponse response = http.Send(HttpRequest::Post(m_server.GetUrl() + action, body)).Get();
        EXPECT_EQ(response.m_status, 200) << action << ": " << response.m_text;
        return response.GetIsSuccess() ? Json::Parse(response.m_text) : Json();
    }
    Session Take(const Json& reply) {
        return {reply["user"]["uid"].AsString(), reply[TOKEN_ID_KEY].AsString(), reply["refreshToken"].AsString()};
    }
    Session SignIn(HttpTransport& http, const std::string& secret) {
        return Take(Ask(http, "Auth/SignIn", Json::Object{{"provider", "playgames"}, {"secret", secret}}));
    }
    // None when it is refused.
    std::optional<Session> Refresh(HttpTransport& http, const std::string& refreshToken) {
        const Json reply = Ask(http, "Auth/Token", Json::Object{{"refreshToken", refreshToken}});
        if (const Json* error = reply.Find("error")) {
            EXPECT_EQ(error->AsString(), "NO_SIGNED_IN_USER");
            return std::nullopt;
        }
        return Take(reply);
    }
    int Use(HttpTransport& http, const Session& session) {
        const Json body = Json::Object{{std::string(CALLER_ID_KEY), session.m_userID},
                                       {std::string(TOKEN_ID_KEY), session.m_idToken}};
        return http.Send(HttpRequest::Post(m_server.GetUrl() + "GetGamesList", body)).Get().m_status;
    }
    // A save, which lets others at the database while its data is read.
    int Save(HttpTransport& http, const Session& session) {
        const Json body = Json::Object{{std::string(CALLER_ID_KEY), session.m_userID},
                                       {std::string(TOKEN_ID_KEY), session.m_idToken},
                                       {"name", "save"},
                                       {"data", "e30="},
                                       {"replaces", Json::Array{}},
                                       {"description", ""},
                                       {"playedTime", 1}};
        return http.Send(HttpRequest::Post(m_server.GetUrl() + "Saves/Commit", body)).Get().m_status;
    }
    int64_t Count(Sql sql, std::string_view userID) { return m_stored.Find(sql, userID).value()[0].AsLong(); }

    TemporaryFolder m_folder;
    ManualClock m_clock;
    BuiltInServer m_server{m_folder.GetPath(), m_clock, 1};
    CurlTransport m_http;
    LoopbackTransport m_thiefsHttp{"127.0.0.9"};
    Database m_stored{m_folder.GetPath() / GameServer::DATABASE_FILE, SCHEMA};
};

// A refresh token works once. One that the session has moved on from is a copy, whoever sends it, and it ends every
// session of the account, on each device; another player signs in and plays on.
TEST_F(Sessions, EachRefreshGivesANewTokenAndASpentOneComingBackEndsTheAccountsSessions) {
    const std::string secret = MakeSecret(32);
    const Session bram = SignIn(m_http, MakeSecret(32));
    // The thief copied the first refresh token of the phone's session, or the second.
    for (const int stolen : {0, 1}) {
        const Session tablet = SignIn(m_http, secret);
        std::vector<Session> phone{SignIn(m_http, secret)};
        ASSERT_EQ(phone[0].m_userID, tablet.m_userID);
        for (int refresh = 0; refresh < 2; ++refresh) {
            phone.push_back(Refresh(m_http, phone.back().m_refreshToken).value());
            EXPECT_NE(phone.back().m_refreshToken, phone[refresh].m_refreshToken);
            EXPECT_EQ(Use(m_http, phone.back()), 200);
            EXPECT_EQ(Use(m_http, phone[refresh]), 200) << "requests sent with the earlier ID token meanwhile";
        }

        EXPECT_FALSE(Refresh(m_thiefsHttp, phone[stolen].m_refreshToken)) << stolen;
        EXPECT_FALSE(Refresh(m_http, phone.back().m_refreshToken));
        EXPECT_FALSE(Refresh(m_http, tablet.m_refreshToken));
        EXPECT_EQ(Use(m_http, phone.back()), 401);
        EXPECT_EQ(Use(m_http, tablet), 401);
        EXPECT_EQ(Count("SELECT count(*) FROM sessions WHERE user = ?", tablet.m_userID), 0);
        EXPECT_EQ(Count("SELECT count(*) FROM id_tokens WHERE user = ?", tablet.m_userID), 0);
    }
    EXPECT_EQ(Use(m_http, bram), 200);
    EXPECT_TRUE(Refresh(m_http, bram.m_refreshToken));
    EXPECT_EQ(Use(m_http, SignIn(m_http, secret)), 200) << "the owner signs in anew";
}

// A device that sent its refresh token and never had the answer, having died or lost the connection, sends the same
// one again: that is taken until the new one has been seen in use.
TEST_F(Sessions, ARefreshWhoseAnswerWasLostIsTakenAgainUntilTheNewTokenIsUsed) {
    const Session phone = SignIn(m_http, MakeSecret(32));
    ASSERT_TRUE(Refresh(m_http, phone.m_refreshToken));
    const Session retried = Refresh(m_http, phone.m_refreshToken).value();
    const Session retriedAgain = Refresh(m_http, phone.m_refreshToken).value();
    EXPECT_EQ(Use(m_http, retriedAgain), 200);
    EXPECT_FALSE(Refresh(m_http, retried.m_refreshToken)) << "the answer that the device threw away";
    EXPECT_EQ(Use(m_http, retriedAgain), 401);

    // Once the new one is used, the one it replaced is spent.
    const Session tablet = SignIn(m_http, MakeSecret(32));
    const Session renewed = Refresh(m_http, tablet.m_refreshToken).value();
    EXPECT_EQ(Use(m_http, renewed), 200);
    EXPECT_FALSE(Refresh(m_thiefsHttp, tablet.m_refreshToken));
    EXPECT_FALSE(Refresh(m_http, renewed.m_refreshToken));

    // A request that lets others at the database in the middle uses it as well as any.
    const Session laptop = SignIn(m_http, MakeSecret(32));
    const Session laptopRenewed = Refresh(m_http, laptop.m_refreshToken).value();
    EXPECT_EQ(Save(m_http, laptopRenewed), 200);
    EXPECT_FALSE(Refresh(m_thiefsHttp, laptop.m_refreshToken));
}

// A session that was kept before sessions had their own table goes on, and is held as any other.
TEST(StoredSessions, ASessionKeptBeforeGoesOnAsAnyOther) {
    const TemporaryFolder folder;
    ManualClock clock;
    const std::string legacy = MakeSecret(32), userID = std::string(SERVER_ID_LENGTH, 'a');
    {
        Database stored(folder.GetPath() / GameServer::DATABASE_FILE, SCHEMA);
        stored.Run("INSERT INTO users (id, name) VALUES (?, 'Ada')", userID);
        stored.Run("INSERT INTO tokens VALUES (?, 1, ?, ?)", EncodeHex(GetSha256(legacy)), userID,
                   std::chrono::floor<std::chrono::seconds>(clock.GetUtcNow().GetUnixTime()).count() + 3600);
    }
    const BuiltInServer server(folder.GetPath(), clock);
    CurlTransport http;
    const auto refresh = [&](const std::string& token) {
        const Json body = Json::Object{{"refreshToken", token}};
        return Json::Parse(http.Send(HttpRequest::Post(server.GetUrl() + "Auth/Token", body)).Get().m_text);
    };
    const Json renewed = refresh(legacy);
    EXPECT_EQ(renewed["user"]["uid"].AsString(), userID);
    const Json body =
        Json::Object{{std::string(CALLER_ID_KEY), userID}, {std::string(TOKEN_ID_KEY), renewed[TOKEN_ID_KEY]}};
    EXPECT_EQ(http.Send(HttpRequest::Post(server.GetUrl() + "GetGamesList", body)).Get().m_status, 200);
    EXPECT_EQ(refresh(legacy)["error"].AsString(), "NO_SIGNED_IN_USER");
    EXPECT_EQ(refresh(renewed["refreshToken"].AsString())["error"].AsString(), "NO_SIGNED_IN_USER");
}

// Signing out ends that device's session and its ID tokens, and no other device's.
TEST_F(Sessions, SigningOutEndsOnlyThatDevicesSession) {
    const std::string secret = MakeSecret(32);
    const Session phone = SignIn(m_http, secret), tablet = SignIn(m_http, secret);
    const Session renewed = Refresh(m_http, phone.m_refreshToken).value();
    EXPECT_EQ(Ask(m_http, "Auth/SignOut", Json::Object{{"refreshToken", renewed.m_refreshToken}}),
              Json(Json::Object{{"success", true}}));
    EXPECT_EQ(Use(m_http, renewed), 401);
    EXPECT_EQ(Use(m_http, phone), 401);
    EXPECT_FALSE(Refresh(m_http, renewed.m_refreshToken));
    EXPECT_EQ(Use(m_http, tablet), 200);
    EXPECT_TRUE(Refresh(m_http, tablet.m_refreshToken));
    // One that was never is nobody's.
    Ask(m_http, "Auth/SignOut", Json::Object{{"refreshToken", MakeSecret(32)}});
}

// One account signed in again and again, and one session refreshed again and again, hold only so many rows: the
// account's own oldest sessions end, and no other player's.
TEST_F(Sessions, OneAccountsSignInsAndRefreshesHoldOnlyAFewRows) {
    const Session ada = SignIn(m_http, MakeSecret(32));
    const std::string secret = MakeSecret(32);
    std::vector<Session> signIns;
    std::optional<Session> refreshed;
    const GenuineTimes times = TimeGenuineRequests(
        [&] { EXPECT_EQ(Use(m_http, ada), 200); },
        [&] {
            // From four machines, as an address may sign in only so often
            // a minute.
            LoopbackTransport machines[] = {LoopbackTransport("127.0.0.9"), LoopbackTransport("127.0.0.10"),
                                            LoopbackTransport("127.0.0.11"), LoopbackTransport("127.0.0.12")};
            for (int signIn = 0; signIn < 200; ++signIn)
                signIns.push_back(SignIn(machines[signIn % 4], secret));
            refreshed = signIns.back();
            for (int refresh = 0; refresh < 200 && refreshed; ++refresh)
                refreshed = Refresh(m_thiefsHttp, refreshed->m_refreshToken);
        });
    ExpectUsualTimes(times);
    ASSERT_TRUE(refreshed);
    const std::string& mallory = signIns.front().m_userID;
    EXPECT_EQ(Count("SELECT count(*) FROM sessions WHERE user = ?", mallory), 16);
    EXPECT_LE(Count("SELECT count(*) FROM id_tokens WHERE user = ?", mallory), 2 * 16);
    EXPECT_FALSE(Refresh(m_thiefsHttp, signIns.front().m_refreshToken));
    EXPECT_EQ(Use(m_thiefsHttp, *refreshed), 200);
    EXPECT_EQ(Use(m_http, ada), 200);
    EXPECT_TRUE(Refresh(m_http, ada.m_refreshToken));
}

} // namespace
} // namespace glyph
