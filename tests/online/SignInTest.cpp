#include "Device.h"
#include "core/Service.h"
#include "online/account/Providers.h"
#include "progress/save/SaveKeys.h"
#include "support/LogCapture.h"
#include "support/RemotePlayer.h"

namespace glyph {
namespace {

using SignIn = OnlineTest;

TEST_F(SignIn, OutOfReachThePlayerKeepsTheirAccountAndRequestsFailUntilItIsBack) {
    auto device = Launch("phone");
    const std::string userID = device->m_hub.m_account.GetUserID();
    device->m_progress.m_wallet.AddCurrency(30);
    device.reset();

    device = Install("phone");
    device->m_http.m_losing = "";
    EXPECT_FALSE(device->SignIn());
    EXPECT_EQ(device->m_progress.m_wallet.GetCoins(), 30);
    EXPECT_EQ(device->m_hub.m_account.GetUserID(), userID);

    ServerActions& actions = device->m_hub.m_actions;
    EXPECT_EQ(device->Await([&](auto done) { actions.LookupWord("CAT", done); }), false);
    EXPECT_THAT(device->m_errors, testing::IsEmpty());
    EXPECT_EQ(device->Await([&](auto done) { actions.GetMatchmadeGame(done); }), false);
    EXPECT_THAT(device->m_errors, testing::SizeIs(1));

    device->m_http.m_losing.reset();
    EXPECT_EQ(device->Await([&](auto done) { actions.LookupWord("CAT", done); }), true);
    EXPECT_EQ(device->m_hub.m_account.GetUserID(), userID);
    EXPECT_EQ(device->m_progress.m_wallet.GetCoins(), 30);
}

TEST_F(SignIn, AFailureOfThePlatformDoesNotPutAnAnonymousUserOverTheRealOne) {
    const std::string userID = Launch("phone")->m_hub.m_account.GetUserID();
    const auto device = Install("phone");
    device->m_http.m_losing = "Ping";
    device->SignIn();
    EXPECT_EQ(device->m_hub.m_account.GetUserID(), userID);
}

TEST_F(SignIn, AnAnonymousPlayerWithOnlineGamesIsNotSwitchedToAnOlderAccount) {
    Launch("phone");
    auto device = Install("tablet");
    device->m_http.m_losing = "Ping";
    ASSERT_TRUE(device->SignIn());
    ASSERT_TRUE(device->m_hub.m_account.GetIsAnonymous());
    const std::string userID = device->m_hub.m_account.GetUserID();
    device->m_progress.m_prefs.SetString(GAME_HASHES_KEY_TO_SEND, R"({"a,b":"1"})");
    device->m_progress.m_prefs.Save();
    device.reset();

    device = Launch("tablet");
    EXPECT_THAT(device->m_errors, ElementsAre(testing::HasSubstr("progress has been kept")));
    EXPECT_EQ(device->m_hub.m_account.GetUserID(), userID);
    EXPECT_TRUE(device->m_hub.m_account.GetIsAnonymous());
}

// Shows no scores, and keeps the title of each leaderboard that it was asked for.
struct TitleKeeper final : LeaderboardView {
    std::function<void(const Scores&)> ShowLeaderboard(std::string_view title) override {
        m_titles.emplace_back(title);
        return [](const Scores&) {};
    }
    std::vector<std::string> m_titles;
};

class EmailSignIn : public OnlineTest {
protected:
    // The installation's player, who then makes an e-mail login of their own.
    std::string MakeLogin() {
        const auto phone = Launch("phone");
        Account& account = phone->m_hub.m_account;
        EXPECT_EQ(phone->Await([&](auto done) { account.CreateAccount("Ada", "ada@example.org", "hunter22", done); }),
                  true);
        phone->Save();
        return account.GetUserID();
    }
};

// At the next start the e-mail login signs in first, and the platform after it as the same player: the platform
// becomes the main provider, without which the leaderboards would not open and the cloud save would be out of reach.
TEST_F(EmailSignIn, ThePlatformSignedInAsTheSamePlayerIsMainOverTheLogin) {
    const std::string userID = MakeLogin();
    const auto phone = Launch("phone");
    Account& account = phone->m_hub.m_account;
    ASSERT_TRUE(account.GetProvider<ProviderEmail>());
    EXPECT_TRUE(account.GetProvider<ProviderEmail>()->GetIsSignedIn());
    EXPECT_TRUE(account.GetIsMainProvider<ProviderGooglePlayGames>());
    EXPECT_EQ(account.GetUserID(), userID);
    EXPECT_NE(account.GetCloudSave(), nullptr);

    TitleKeeper view;
    const Service<LeaderboardView> offered(view);
    phone->m_hub.m_social.ShowLeaderboard(GameMode::ADVANCED, LeaderboardID::SCORE);
    phone->Settle();
    EXPECT_THAT(view.m_titles, testing::SizeIs(1));
}

// Without the platform, the login stays the main provider and the sign-in has succeeded: no anonymous user is put over
// the player's own.
TEST_F(EmailSignIn, WithThePlatformOutOfReachTheLoginStaysMainAndNoAnonymousUserIsMade) {
    const std::string userID = MakeLogin();
    const auto phone = Install("phone");
    phone->m_http.m_losing = "Ping";
    EXPECT_TRUE(phone->SignIn());
    Account& account = phone->m_hub.m_account;
    EXPECT_TRUE(account.GetIsMainProvider<ProviderEmail>());
    EXPECT_FALSE(account.GetProvider<ProviderAnonymous>());
    EXPECT_EQ(account.GetUserID(), userID);
    EXPECT_TRUE(phone->Await([&](auto done) { phone->m_hub.m_actions.LookupWord("CAT", done); }));
}

// A neighbour behind the same router who signs in to their own account over and over spends the address's sign-ins
// for the minute: the player's right password is then refused for that, and not called wrong.
TEST_F(EmailSignIn, SignInsSpentByANeighbourAreNotCalledWrongPasswords) {
    MakeLogin();
    const auto tablet = Launch("tablet", "other");
    FaultyTransport http;
    const Json::Object neighbours{{"provider", "playgames"}, {"secret", MakeSecret(32)}};
    for (int signIn = 0; signIn < 70; ++signIn)
        http.Send(HttpRequest::Post(m_server.GetUrl() + "Auth/SignIn", neighbours)).Get();

    Account& account = tablet->m_hub.m_account;
    const auto logIn = [&] {
        std::optional<std::pair<bool, std::string>> answer;
        account.LogIn("ada@example.org", "hunter22",
                      [&](bool success, const std::string& text) { answer.emplace(success, text); });
        tablet->Settle();
        return answer;
    };
    EXPECT_EQ(logIn(), std::pair(false, std::string("Too many sign-ins came from this network. Try again in a few "
                                                    "minutes.")));
    m_clock.Advance(std::chrono::minutes(1));
    EXPECT_EQ(logIn(), std::pair(true, std::string()));
}

// The saved games belong to the platform: once it has signed the player in, its save is loaded even when the game's
// account then refuses them, and the sign-in still fails.
TEST_F(SignIn, APlatformThatCannotBeReachedIsAnErrorAndOneWhoseAccountFailsStillLoadsTheCloudSave) {
    Launch("phone");
    auto device = Install("tablet");
    device->m_http.m_losing = "Ping";
    {
        const LogCapture log;
        ASSERT_TRUE(device->SignIn());
        EXPECT_THAT(log.GetErrors(), testing::Contains(testing::StartsWith("PlayGamesPlatform.Authenticate failed")));
    }
    ASSERT_TRUE(device->m_hub.m_account.GetIsAnonymous());
    const std::string userID = device->m_hub.m_account.GetUserID();
    EXPECT_EQ(device->m_progress.m_prefs.GetString(CURRENT_FILE_KEY), "");
    device->m_progress.m_prefs.SetString(GAME_HASHES_KEY_TO_SEND, R"({"a,b":"1"})");
    device->m_progress.m_prefs.Save();
    device.reset();

    const LogCapture log;
    device = Launch("tablet");
    EXPECT_EQ(device->m_hub.m_account.GetUserID(), userID);
    EXPECT_THAT(log.Get(LogLevel::INFO), testing::Contains("Save initialization result is: SUCCESS"));
    EXPECT_THAT(device->m_progress.m_prefs.GetString(CURRENT_FILE_KEY), testing::EndsWith(userID));
}

// A platform's code is good for one use: the link that found the older account has spent it.
TEST_F(SignIn, AnAnonymousPlayerWithNothingOnlineSwitchesToTheOlderAccountWithAFreshCredential) {
    const std::string older = Launch("phone")->m_hub.m_account.GetUserID();
    auto device = Install("tablet");
    device->m_http.m_losing = "Ping";
    ASSERT_TRUE(device->SignIn());
    ASSERT_TRUE(device->m_hub.m_account.GetIsAnonymous());
    device.reset();

    const LogCapture log;
    device = Launch("tablet");
    EXPECT_EQ(device->m_hub.m_account.GetUserID(), older);
    EXPECT_THAT(log.Get(LogLevel::INFO), testing::Contains("ProviderGooglePlayGames requesting token").Times(2));
    EXPECT_THAT(device->m_errors, testing::IsEmpty());
}

// Only the provider whose user is signed in follows its token, and the requests go on naming the user of the token that
// they carry.
TEST_F(SignIn, AnotherUsersTokenLeavesTheProvidersOwn) {
    const auto device = Launch("phone");
    OnlineProvider* provider = device->m_hub.m_account.GetMainProvider();
    ASSERT_TRUE(provider);
    const auto token = provider->GetToken();
    const std::string userID = device->m_hub.m_account.GetUserID();
    ASSERT_FALSE(token.m_text.empty());
    const LogCapture log;
    EXPECT_TRUE(provider->GetIsSignedIn());
    device->m_platform.GetServices().m_auth.SignOut();
    device->Settle();
    EXPECT_FALSE(provider->GetIsSignedIn());
    EXPECT_EQ(provider->GetToken().m_text, token.m_text);
    EXPECT_EQ(device->m_hub.m_account.GetUserID(), userID);
    EXPECT_THAT(log.Get(LogLevel::INFO), testing::IsSupersetOf({"GetSignedInUser check: playgames == playgames",
                                                                "GetSignedInUser check: null == playgames"}));
    EXPECT_THAT(device->m_hub.GetDebugText(),
                testing::HasSubstr("IdTokenChanged early out, ProviderGooglePlayGames senderAuth.CurrentUser: null"));
    EXPECT_THAT(device->m_hub.GetDebugText(), testing::Not(testing::HasSubstr(token.m_text)));
}

TEST_F(SignIn, AFailedRefreshBacksOffAndAWaitingLinkIsLoggedOnce) {
    const auto device = Launch("phone");
    device->m_http.m_losing = "";
    m_clock.Advance(std::chrono::hours(2));
    const LogCapture log;
    device->m_hub.m_links.OpenLink("Game/Coop/somebody");
    device->Settle();
    EXPECT_EQ(device->m_http.m_lostCount, 1);
    EXPECT_THAT(log.Get(LogLevel::INFO), Contains(testing::HasSubstr("link: Game/Coop/")).Times(1));
    EXPECT_THAT(log.Get(LogLevel::INFO), testing::Each(testing::Not(testing::HasSubstr("somebody"))));

    device->m_http.m_losing.reset();
    m_clock.Advance(std::chrono::minutes(1));
    device->Settle();
    EXPECT_TRUE(device->m_hub.m_account.GetToken());
}

// A request made while there is no token waits for one, says when it has it, and goes with it.
TEST_F(SignIn, ARequestWithoutATokenWaitsForOneAndSaysSo) {
    const auto device = Launch("phone");
    device->m_hub.m_account.DiscardToken();
    const LogCapture log;
    EXPECT_TRUE(device->Await([&](auto done) { device->m_hub.m_actions.LookupWord("CAT", done); }));
    const auto lines = log.Get(LogLevel::INFO);
    const auto said = [&lines](std::string_view text) {
        return std::ranges::find_if(lines, [text](const std::string& line) { return line.ends_with(text); });
    };
    ASSERT_NE(said("ID token is blank, waiting until set"), lines.end());
    EXPECT_GT(said("ID token is now set, continuing"), said("ID token is blank, waiting until set"));
    EXPECT_NE(said("ID token is now set, continuing"), lines.end());
}

// The server keeps only a session's latest tokens: a body built some refreshes ago is sent again with the current one
// rather than lost.
TEST_F(SignIn, ARequestWithATokenTheServerNoLongerTakesGoesAgainWithACurrentOne) {
    const auto device = Launch("phone");
    OnlineManager& hub = device->m_hub;
    Json body = hub.m_requests.GetCredentials();
    body.Set("word", "CAT");
    for (int refresh = 0; refresh < 3; ++refresh) {
        m_clock.Advance(std::chrono::minutes(1));
        hub.m_account.ForceTokenRefresh();
        device->Settle();
    }
    ASSERT_NE(ToJsonValue(hub.m_account.GetToken()), body[TOKEN_ID_KEY]);
    const std::string url = hub.m_requests.GetBaseUrl() + "LookupDefinition";
    EXPECT_EQ(device->Await([&](auto done) { hub.m_requests.SendPostRequest(url, body, false, done); }), true);
}

TEST(Transport, SpeaksPlainHttpOnlyToThisMachine) {
    for (const char* url : {"https://example.org/", "http://127.0.0.1:1/", "http://localhost/", "http://[::1]/"})
        EXPECT_TRUE(CurlTransport::GetIsAllowed(url)) << url;
    for (const char* url : {"http://example.org/", "http://127.0.0.1.example.org/", "http://localhost@example.org/",
                            "file:///etc/passwd", ""})
        EXPECT_FALSE(CurlTransport::GetIsAllowed(url)) << url;
}

// The feed's debug panel shows what the hub logs, from whichever thread, once a frame has taken it in.
TEST_F(SignIn, TheHubsLogLinesReachTheDebugTextAtTheNextFrame) {
    const auto device = Install("phone");
    OnlineManager& hub = device->m_hub;
    std::jthread([&] { hub.DebugLog("from a worker"); }).join();
    hub.ErrorLog("an error");
    EXPECT_THAT(hub.GetDebugText(), testing::Not(testing::HasSubstr("from a worker")));
    hub.Update(0);
    EXPECT_THAT(hub.GetDebugText(), testing::StartsWith("FirebaseText\n"));
    EXPECT_THAT(hub.GetDebugText(), testing::HasSubstr("from a worker\nan error\n"));

    // Only whole lines are kept, the latest of them.
    for (int line = 0; line < 1000; ++line)
        hub.DebugLog(fmt::format("line {}", line));
    hub.Update(0);
    hub.DebugLog(std::string(20000, 'x'));
    hub.DebugLog("latest");
    hub.Update(0);
    const std::string& text = hub.GetDebugText();
    EXPECT_LE(text.size(), 8192);
    EXPECT_THAT(text, testing::StartsWith("line "));
    EXPECT_THAT(text, testing::EndsWith("line 999\nlatest\n"));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("x")));
}

// A player who once allowed push messages registers for them again as soon as they sign in, until this is toggled.
TEST_F(SignIn, TokenRegistrationAtStartFollowsThePlayersChoiceAndTogglesForUpkeep) {
    Launch("phone")->m_hub.m_notifications.InitializeNotifications();
    const auto device = Install("phone");
    const bool& isEnabled = device->m_platform.GetServices().m_push.m_isTokenRegistrationOnInitEnabled;
    EXPECT_TRUE(isEnabled);
    ASSERT_TRUE(device->SignIn());
    for (const char* line : {"Initializing notifications manager", "Firebase Messaging Initialized",
                             "FirebaseMessaging.GetTokenAsync, success: true", "ProcessAuthentication success:true"})
        EXPECT_THAT(device->m_hub.GetDebugText(), testing::HasSubstr(line));

    device->m_hub.m_account.GetMainProvider()->ToggleTokenOnInit();
    device->Settle();
    EXPECT_FALSE(isEnabled);
    EXPECT_THAT(device->m_hub.GetDebugText(), testing::HasSubstr("Set TokenRegistrationOnInitEnabled to false"));
    EXPECT_FALSE(Install("tablet")->m_platform.GetServices().m_push.m_isTokenRegistrationOnInitEnabled);
}

// The game's requests at once, and a refresh whose answer is lost and the game started again before it had it, never
// send the server a refresh token that it has replaced, which would end the player's sessions.
TEST_F(SignIn, RequestsAtOnceAndARestartInTheMiddleOfARefreshKeepThePlayerSignedIn) {
    auto device = Launch("phone");
    const std::string userID = device->m_hub.m_account.GetUserID();
    int refreshes = 0;
    const auto count = [&](std::string text) {
        ++refreshes;
        return text;
    };
    device->m_http.m_rewriting.emplace("Auth/Token", count);
    m_clock.Advance(std::chrono::hours(2));
    std::vector<std::shared_ptr<std::optional<bool>>> answers;
    for (int request = 0; request < 4; ++request) {
        const auto answer = answers.emplace_back(std::make_shared<std::optional<bool>>());
        device->m_hub.m_actions.LookupWord("CAT", [answer](bool success, const std::string&) { *answer = success; });
        device->m_hub.StartRoutine([](SavedGames& saves, std::shared_ptr<std::optional<bool>> listed) -> Routine {
            co_await saves.FetchAll();
            *listed = true;
        }(device->m_savedGames, answers.emplace_back(std::make_shared<std::optional<bool>>())));
    }
    device->m_hub.m_account.ForceTokenRefresh();
    device->Settle();
    for (const auto& answer : answers)
        EXPECT_EQ(*answer, true);
    EXPECT_EQ(refreshes, 1);

    // The server takes the refresh, and its answer never comes.
    device->m_http.m_rewriting.emplace("Auth/Token", [&](const std::string&) { return std::string("<html>"); });
    m_clock.Advance(std::chrono::hours(2));
    device->Settle();
    device.reset();
    device = Launch("phone");
    EXPECT_EQ(device->m_hub.m_account.GetUserID(), userID);
    EXPECT_EQ(device->Await([&](auto done) { device->m_hub.m_actions.LookupWord("CAT", done); }), true);
    m_clock.Advance(std::chrono::hours(2));
    EXPECT_EQ(device->Await([&](auto done) { device->m_hub.m_actions.LookupWord("CAT", done); }), true);
    EXPECT_TRUE(device->m_hub.m_account.GetIsLoggedIn());
}

// Signing out ends the session on the server too: the refresh token left behind leads nowhere.
TEST_F(SignIn, SigningOutEndsTheSessionOnTheServer) {
    const auto device = Launch("phone");
    const Json session = Json::Parse(device->m_progress.m_folder.ReadTextFile("Session.json").value());
    device->m_platform.GetServices().m_auth.SignOut();
    device->Settle();
    CurlTransport http;
    const Json body = Json::Object{{"refreshToken", session["refreshToken"]}};
    const HttpResponse refreshed = http.Send(HttpRequest::Post(m_server.GetUrl() + "Auth/Token", body)).Get();
    EXPECT_THAT(refreshed.m_text, testing::HasSubstr("NO_SIGNED_IN_USER"));
}

// The game's sign-out, whichever kind of identity the player signed in with, ends the session on the server, and asks
// it once.
TEST_F(SignIn, SigningOutOfEitherKindEndsTheSessionOnTheServerOnce) {
    for (const bool isAnonymous : {false, true}) {
        const auto device = Install(isAnonymous ? "tablet" : "phone");
        if (isAnonymous)
            device->m_http.m_losing = "Ping";
        ASSERT_TRUE(device->SignIn());
        device->m_http.m_losing.reset();
        ASSERT_EQ(device->m_hub.m_account.GetIsAnonymous(), isAnonymous);
        const Json session = Json::Parse(device->m_progress.m_folder.ReadTextFile("Session.json").value());
        int signOuts = 0;
        device->m_http.m_rewriting = {"Auth/SignOut", [&](std::string text) {
                                          ++signOuts;
                                          return text;
                                      }};
        device->m_hub.m_account.SignOut();
        device->Settle();
        EXPECT_EQ(signOuts, 1) << "anonymous: " << isAnonymous;
        CurlTransport http;
        const Json body = Json::Object{{"refreshToken", session["refreshToken"]}};
        const HttpResponse refreshed = http.Send(HttpRequest::Post(m_server.GetUrl() + "Auth/Token", body)).Get();
        EXPECT_THAT(refreshed.m_text, testing::HasSubstr("NO_SIGNED_IN_USER")) << "anonymous: " << isAnonymous;
    }
}

} // namespace
} // namespace glyph
