/*
 * Plays co-operative and daily games from a launched device against the test's server, and checks
 * what is sent, kept, logged and loaded. A RemotePlayer takes the partner's part by asking the
 * server directly, while the device goes through its hub: opening a link leads to a download,
 * whose signal leaves the game in m_loaded for the test to take. Failures are made in the device's
 * m_http, which can lose, rewrite or garble the requests that a test names. Callbacks write into
 * the tests' locals, so Settle or Await has to run before a result is read.
 */
#include "Device.h"
#include "core/LogHistory.h"
#include "progress/save/SaveKeys.h"
#include "server/GameServer.h"
#include "server/store/Database.h"
#include "server/store/Players.h"
#include "server/store/Schema.h"
#include "support/LogCapture.h"
#include "support/RemotePlayer.h"

#include <sstream>

namespace glyph {
namespace {

// The members at the end are initialised in the order they are declared: the device first, then
// the hub inside it, then the slot for a loaded game, and last the connections that write to that
// slot. Destruction runs the other way, so the connections go before the slot and the device that
// they depend on.
class Turns : public OnlineTest {
protected:
    // Takes the partner's invitation, and gives the request for the new game of the two.
    Json::Object AcceptInvitation(const RemotePlayer& partner) {
        // The invitation has to be taken before the returned request is of use, so the device
        // settles here. The metadata then names the partner first and this player second.
        m_hub.m_links.OpenLink(partner.Ask("CreateInviteLink")["inviteID"].AsString());
        m_device->Settle();
        const PlayerEntry you = m_device->m_progress.m_profile.GetPlayerEntry();
        return {{"gameMetaData", ToJsonValue(GameMetaData{.m_players = {partner.m_entry, you}})}};
    }

    // Await expects a callback with a success flag and a text, while SendTurn reports a flag
    // alone, so the inner lambda adds an empty text. Compare the result with true or false: an
    // empty optional equals neither, whereas negating it would make it look like a refusal.
    std::optional<bool> Send(const PlayedTurn& turn, const std::shared_ptr<GameMetaData>& metaData) {
        return m_device->Await([&](OnWebRequest done) {
            m_hub.m_turns.SendTurn(turn.m_state, turn.m_startActionIndex, metaData,
                                   [done](bool success) { done(success, ""); });
        });
    }

    PlayedTurn PlayDaily(const std::shared_ptr<DailyChallengeInfo>& info, bool spells) {
        return PlayDaily(*m_device, info, spells);
    }
    // Plays the day's game to its end and returns it with the action index at which its last turn
    // began, as SendTurn needs both. With spells, a WordSeeker plays each turn; without, each turn
    // is simply ended, which gives a game to compare with a better one.
    static PlayedTurn PlayDaily(Device& device, const std::shared_ptr<DailyChallengeInfo>& info, bool spells) {
        const LocalUser you = device.m_progress.m_profile.GetLocalUser();
        GameLoadingData game{.m_gameMode = GameMode::DAILY_ZEN,
                             .m_gameMetaData = you.CreateSoloMetaData(),
                             .m_dailyChallengeInfo = info};
        PlayedTurn turn{CreateNewGame(you, game, &device.m_progress.m_wallet)};
        // The reference is to the state that turn owns, so the finished game is what gets
        // returned.
        for (State& state = *turn.m_state; !state.GetIsGameEnding();) {
            // Overwritten before each turn, so what is left after the loop is the start of the
            // last one. If turns began at actions 0, 4 and 9, the result is 9.
            turn.m_startActionIndex = state.m_currentActionIndex;
            if (spells)
                WordSeeker(1).PlayTurn(state);
            else
                state.DoEndTurnAction();
        }
        return turn;
    }

    // Fetches today's challenge on that device, and starts it.
    std::shared_ptr<DailyChallengeInfo> StartToday(Device& device) {
        DailyProgress& daily = device.m_progress.m_daily;
        device.m_hub.m_actions.GetDailyChallengeInfo("", 0, GameMode::DAILY_ZEN, [&](bool, const std::string& text) {
            daily.SetTodaysLeaderboard(FromJsonValue<LeaderboardData>(Json::Parse(text)["data"]));
        });
        // The leaderboard is set inside the callback, and the current challenge is read from it
        // next, so the answer must have arrived by now.
        device.Settle();
        const auto info = daily.GetCurrentChallenge();
        // A missing challenge is passed on as null for the caller to assert on, rather than
        // started.
        if (info)
            daily.StartChallenge(info);
        return info;
    }
    // The day's leaderboard as the server has it.
    LeaderboardData GetServersLeaderboard(Device& device, const std::string& challengeID) {
        // The callback writes to this local through a reference, so the request has to be finished
        // before the function returns. Unlike the challenge's reply in StartToday, this one is the
        // leaderboard itself and not wrapped in "data".
        LeaderboardData board;
        device.m_hub.m_actions.GetDailyLeaderboard(challengeID, [&](bool, const std::string& text) {
            board = FromJsonValue<LeaderboardData>(Json::Parse(text));
        });
        device.Settle();
        return board;
    }

    const std::unique_ptr<Device> m_device = Launch("phone");
    OnlineManager& m_hub = m_device->m_hub;
    // The latest game that the hub has handed over. Tests that load several take it out with
    // std::exchange, so that a later download which loads nothing makes value() throw instead of
    // passing off the earlier game as new.
    std::optional<GameLoadingData> m_loaded;
    // Both signals fill the same slot, so a test gets its game whether the hub calls it ready or
    // still wants a mode chosen for it.
    const Connection m_onReady = m_hub.m_games.m_gameReady.Connect([this](const auto& game) { m_loaded = game; });
    const Connection m_onChoice =
        m_hub.m_games.m_modeChoiceNeeded.Connect([this](const auto& game) { m_loaded = game; });
};

TEST_F(Turns, AnInvitedFriendPlaysAWholeGameThoughEveryTurnIsLostOnce) {
    const RemotePlayer bram(m_device->m_http.m_real, m_server.GetUrl());
    const Json::Object game = AcceptInvitation(bram);
    const PlayerEntry you = m_device->m_progress.m_profile.GetPlayerEntry();

    size_t losses = 0;
    // Each round is one turn of the partner and one of the player, after which the partner asks
    // for the game again. The loop ends when the partner sees the state RESULT_WAITING.
    for (Json seen = bram.Ask("GetGame", game)["data"];
         GetMetaDataOf(seen).m_state != GameMetaDataState::RESULT_WAITING; seen = bram.Ask("GetGame", game)["data"]) {
        bram.Ask("InsertGameData", bram.Play(seen));
        m_hub.m_links.OpenLink("Game/Coop/" + bram.m_entry.m_userID);
        m_device->Settle();
        const GameLoadingData download = std::exchange(m_loaded, std::nullopt).value();
        ASSERT_EQ(download.m_gameMetaData->m_state, GameMetaDataState::YOUR_TURN);

        // Played once and sent twice: the retry has to carry the very same turn, as playing again
        // would change the game that is being sent.
        const PlayedTurn turn = PlayCoopTurn(you, download);
        m_device->m_http.m_losing = "InsertGameData";
        ASSERT_EQ(Send(turn, download.m_gameMetaData), false);
        // The count grows by exactly one a round, which also shows that the successful retry of
        // the round before raised no error.
        ASSERT_EQ(m_device->m_errors.size(), ++losses);
        m_device->m_http.m_losing.reset();
        ASSERT_EQ(Send(turn, download.m_gameMetaData), true);
    }
    // More than one loss means that the game ran over several rounds; a loop that was never
    // entered would otherwise pass.
    EXPECT_GT(losses, 1u);
}

// An invitation whose query has a piece without a value, or lacks the inviter, is logged and dropped, and opens no
// friendship; the same invitation whole is taken.
TEST_F(Turns, AnInvitationWithAPieceOfItsQueryWithoutAValueIsDropped) {
    const RemotePlayer bram(m_device->m_http.m_real, m_server.GetUrl());
    const std::string invitation = bram.Ask("CreateInviteLink")["inviteID"].AsString();
    // Cuts from "&player=" to the end, so whatever follows the inviter goes too. Were that piece
    // not found, substr would return the invitation whole, and the last of the three cases below
    // would be accepted.
    const std::string withoutPlayer = invitation.substr(0, invitation.find("&player="));
    const LogCapture log;
    // The three cases are a key with no equals sign, an empty piece after a trailing ampersand,
    // and a query without its inviter.
    for (const std::string& broken : {invitation + "&ref", invitation + "&", withoutPlayer}) {
        m_hub.m_links.OpenLink(broken);
        m_device->Settle();
    }
    // Checked before the whole invitation is opened, since that one does add a game to the
    // partner's list.
    EXPECT_THAT(bram.Ask("GetGamesList")["gameIds"].AsArray(), testing::IsEmpty());
    // ElementsAre fixes the number as well as the text: one error for each broken invitation and
    // no others.
    EXPECT_THAT(log.GetErrors(), testing::ElementsAre(testing::StartsWith("OnlineManager.OnDynamicLink failed: "),
                                                      testing::StartsWith("OnlineManager.OnDynamicLink failed: "),
                                                      testing::StartsWith("OnlineManager.OnDynamicLink failed: ")));
    m_hub.m_links.OpenLink(invitation);
    m_device->Settle();
    EXPECT_THAT(bram.Ask("GetGamesList")["gameIds"].AsArray(), testing::SizeIs(1));
}

// The choice of game outlives the uploader, and the game's metadata goes with it: brought up to date, and agreeing with
// the game on the player's consent.
TEST_F(Turns, AWorseDailyGameSendsTheBestOneUnwoundToItsOwnLastTurn) {
    DailyProgress& daily = m_device->m_progress.m_daily;
    m_hub.m_actions.GetDailyChallengeInfo("", 0, GameMode::DAILY_ZEN, [&](bool, const std::string& text) {
        daily.SetTodaysLeaderboard(FromJsonValue<LeaderboardData>(Json::Parse(text)["data"]));
    });
    m_device->Settle();
    const auto info = daily.GetCurrentChallenge();
    ASSERT_TRUE(info);
    daily.StartChallenge(info);

    // Both games start from the same challenge, so their scores count for the same day and the
    // better one should win.
    const PlayedTurn best = PlayDaily(info, true), worse = PlayDaily(info, false);
    ASSERT_GT(best.m_state->GetScore(), worse.m_state->GetScore());
    // The replay is recognised further down by its action index. If both games began their last
    // turn at the same index, that check could not tell which of them had been used to unwind it.
    ASSERT_NE(best.m_startActionIndex, worse.m_startActionIndex);
    m_device->m_progress.m_analytics.SetAnalyticsConsent(true);
    ASSERT_TRUE(m_device->m_progress.m_profile.GetPlayerEntry().m_privacyConsent);
    // Made while the profile consents, whereas the game's own entry is set to refuse on the next
    // line. The two disagree on purpose: the metadata can only end up refusing if sending the turn
    // copied the game's answer into it.
    const auto metaData = m_device->m_progress.m_profile.GetLocalUser().CreateSoloMetaData();
    best.m_state->GetPlayer(0)->m_playerEntry->m_privacyConsent = false;
    m_device->m_http.m_losing = "InsertDailyChallenge";
    EXPECT_EQ(Send(best, metaData), false);
    EXPECT_THAT(m_device->m_errors, testing::SizeIs(1));
    // The metadata is brought up to date even though the request was lost.
    EXPECT_EQ(metaData->m_currentScore, best.m_state->GetScore());
    EXPECT_FALSE(metaData->m_players.at(0)->m_privacyConsent);
    m_device->m_http.m_losing.reset();

    // A second uploader on the same hub knows nothing that m_turns held in its own members, so the
    // better game has to be found elsewhere.
    TurnUploads afterRestart(m_hub);
    const auto sent = m_device->Await([&](OnWebRequest done) {
        afterRestart.SendTurn(worse.m_state, worse.m_startActionIndex, metaData,
                              [done](bool success) { done(success, ""); });
    });
    ASSERT_EQ(sent, true);
    // The metadata follows the game that was handed in, the worse one, while the leaderboard entry
    // below shows the score of the better one.
    EXPECT_EQ(metaData->m_currentScore, worse.m_state->GetScore());

    const LeaderboardEntry entry = daily.GetCurrentLeaderboardData()->m_yourEntry.value();
    EXPECT_EQ(entry.m_score, best.m_state->GetScore());
    Json replay;
    m_hub.m_actions.WatchDailyChallenge(entry, GameMode::DAILY_ZEN, info->m_challengeID,
                                        [&](bool, const std::string& text) { replay = Json::Parse(text)["replay"]; });
    m_device->Settle();
    // The replay stops where the last turn of the better game began, not at its end and not at the
    // index that was passed in with the worse game.
    EXPECT_EQ(replay["m_currentActionIndex"], Json(best.m_startActionIndex));
    EXPECT_FALSE(FromJsonValue<std::shared_ptr<State>>(replay)->GetPlayer(0)->m_playerEntry->m_privacyConsent);
}

// A finished day that cannot reach the server is kept on the device, and is sent when the server is back: after a
// restart, quietly. Until then nothing calls it submitted. One that the server turns down on a later day is forgotten.
TEST_F(Turns, ADailyResultThatWasNotSentIsKeptUntilTheServerTakesIt) {
    // The order matters: the clock is moved on only in the second pass, so the first is played and
    // sent within one day. Each pass also launches under a name of its own, which keeps its kept
    // result and leaderboard entry apart from the other's.
    for (const bool isNextDay : {false, true}) {
        SCOPED_TRACE(isNextDay ? "sent on the next day" : "sent on the same day");
        const auto phone = Launch(isNextDay ? "late" : "prompt", isNextDay ? "late" : "prompt");
        const auto info = StartToday(*phone);
        ASSERT_TRUE(info);
        OnlineManager& hub = phone->m_hub;
        const PlayedTurn turn = PlayDaily(*phone, info, true);
        phone->m_http.m_losing = "InsertDailyChallenge";
        const auto sent = phone->Await([&](OnWebRequest done) {
            // No metadata is given: a daily result is sent and kept without it.
            hub.m_turns.SendTurn(turn.m_state, turn.m_startActionIndex, nullptr,
                                 [done](bool success) { done(success, ""); });
        });
        EXPECT_EQ(sent, false);
        EXPECT_THAT(phone->m_errors, testing::SizeIs(1));
        // Neither the leaderboard on the device nor the high score may show the result yet, as the
        // server has not taken it.
        EXPECT_FALSE(phone->m_progress.m_daily.GetCurrentLeaderboardData()->m_yourEntry);
        EXPECT_EQ(phone->m_progress.GetHighscore(GameMode::DAILY_ZEN), 0);
        // Asking again while the server is still away keeps it.
        hub.m_turns.SendUnsentDaily();
        phone->Settle();
        // One loss is the first sending and the other is SendUnsentDaily, which proves that the
        // second call did go out with the kept result.
        EXPECT_EQ(phone->m_http.m_lostCount, 2);
        // This request gets through, since the transport is losing InsertDailyChallenge alone.
        EXPECT_FALSE(GetServersLeaderboard(*phone, info->m_challengeID).m_yourEntry);

        if (isNextDay)
            m_clock.Advance(std::chrono::days(1));
        // Starts before the relaunch so that whatever the start itself logs is captured too.
        const LogCapture log;
        // The first device is still alive here, and the test has not told it to save, so the
        // result should have been stored when its sending failed.
        const auto restarted = Launch(isNextDay ? "late" : "prompt", isNextDay ? "late" : "prompt");
        restarted->m_hub.m_actions.GetGameInfo();
        restarted->Settle();
        EXPECT_THAT(restarted->m_errors, testing::IsEmpty());
        // Nothing is left over in either pass: a result that was taken and one that was refused
        // are both cleared, so a refused one is not sent again at each start.
        EXPECT_FALSE(restarted->m_progress.m_daily.GetUnsent());
        const auto yours = GetServersLeaderboard(*restarted, info->m_challengeID).m_yourEntry;
        if (isNextDay) {
            EXPECT_FALSE(yours);
            EXPECT_THAT(log.Get(LogLevel::WARNING), testing::Contains(testing::HasSubstr("refused the daily result")));
        } else {
            ASSERT_TRUE(yours);
            EXPECT_EQ(yours->m_score, turn.m_state->GetScore());
            // Brings the day's leaderboard to the restarted device before its high score is
            // compared with the game's.
            StartToday(*restarted);
            EXPECT_EQ(restarted->m_progress.GetHighscore(GameMode::DAILY_ZEN), turn.m_state->GetScore());
        }
        // Even the refusal on the later day is a warning and not an error.
        EXPECT_THAT(log.Get(LogLevel::ERROR), testing::IsEmpty());
    }
}

// A push message opens its game only when tapping it opened the game: one that arrives while the player plays is
// offered as a pop-up, and one without a link is nothing to show. The log, which goes with a request for help, does
// not name the partner whose link it carries.
TEST_F(Turns, APushMessageOpensItsGameOnlyWhenTappingItOpenedTheGame) {
    // Made before the invitation and the messages, so that their log lines are all in the text
    // searched at the end.
    const LogHistory history;
    const RemotePlayer bram(m_device->m_http.m_real, m_server.GetUrl());
    // The partner plays the first turn, which is why the game that opens later is in the state
    // YOUR_TURN.
    bram.Ask("InsertGameData", bram.Play(bram.Ask("GetGame", AcceptInvitation(bram))["data"]));
    const PlayerEntry you = m_device->m_progress.m_profile.GetPlayerEntry();
    m_hub.m_notifications.InitializeNotifications({});
    m_device->Settle();
    std::vector<NotificationData> shown;
    const Connection onShown = m_hub.m_notifications.m_notificationReceived.Connect(
        [&](const NotificationData& seen) { shown.push_back(seen); });

    PushMessaging& push = m_device->m_platform.GetServices().m_push;
    const std::string link = "Game/Coop/" + bram.m_entry.m_userID;
    // The last field says whether tapping the message opened the game. Here it did, but the link
    // is under the key "other" instead of "deeplink", so it is neither followed nor shown.
    push.m_messageReceived.Emit({"Your turn", "Your partner has played", {{"other", link}}, true});
    m_device->Settle();
    EXPECT_THAT(shown, testing::IsEmpty());
    EXPECT_FALSE(m_loaded);

    // The same link under the right key, arriving during play: it is offered to the listener with
    // its title and link, and nothing is loaded.
    push.m_messageReceived.Emit({"Your turn", "Your partner has played", {{"deeplink", link}}, false});
    m_device->Settle();
    ASSERT_THAT(shown, testing::SizeIs(1));
    EXPECT_EQ(shown[0].m_title, "Your turn");
    EXPECT_EQ(shown[0].m_deeplink, link);
    EXPECT_FALSE(m_loaded);

    push.m_messageReceived.Emit({"Your turn", "Your partner has played", {{"deeplink", link}}, true});
    m_device->Settle();
    // Still one from the message before: a message that opened the game goes straight to its link
    // without a pop-up.
    EXPECT_THAT(shown, testing::SizeIs(1));
    ASSERT_TRUE(m_loaded);
    EXPECT_EQ(m_loaded->m_gameMetaData->m_state, GameMetaDataState::YOUR_TURN);
    EXPECT_EQ(m_loaded->m_gameMetaData->GetOtherPlayerIndex(you.m_userID),
              m_loaded->m_gameMetaData->GetPlayerIndex(&bram.m_entry));
    // The first check shows that the link was logged at all; without it, the absence of the
    // partner's id would prove nothing.
    EXPECT_THAT(history.GetErrorString(), testing::HasSubstr("OnMessageReceived: Game/Coop/"));
    EXPECT_THAT(history.GetErrorString(), testing::Not(testing::HasSubstr(bram.m_entry.m_userID)));
}

// An account has only a few devices for messages: one that asks for its messages keeps its place over those only
// registered, and one that was dropped all the same is told so when it next asks, and registers again.
TEST_F(Turns, ADeviceThatAsksForMessagesKeepsItsPlaceAndOneThatWasDroppedRegistersAgain) {
    m_hub.m_notifications.InitializeNotifications({});
    m_device->Settle();
    const std::string token = m_device->m_progress.m_prefs.GetString(PUSH_TOKEN_KEY);
    ASSERT_FALSE(token.empty());
    std::vector<std::string> shown;
    const Connection onShown = m_hub.m_notifications.m_notificationReceived.Connect(
        [&](const NotificationData& seen) { shown.push_back(seen.m_title); });
    // Moves the platform on by one polling interval at a time and lets each answer arrive before
    // the next. Several rounds leave room for the device to ask, be told that it was dropped, and
    // register again.
    const auto poll = [&] {
        for (int round = 0; round < 4; ++round) {
            m_device->m_platform.Update(PolledPush::POLL_SECONDS);
            m_device->Settle();
        }
    };
    // The player's other devices, on the same account.
    RemotePlayer others(m_device->m_http.m_real, m_server.GetUrl());
    // With this account's id and token, what this remote player asks counts as coming from the
    // same account, so its registrations compete with the device's own.
    others.m_entry.m_userID = m_hub.m_account.GetUserID();
    others.m_token = m_hub.m_account.GetToken().value();
    int registered = 0;
    // The numbering runs on between calls, so no token is registered twice. With a limit of 5, the
    // three calls below would register tablets 0 to 3, then 4, then 5 to 9.
    const auto registerOthers = [&](int count) {
        for (const int last = registered + count; registered < last; ++registered)
            others.Ask("SetPushToken", {{"pushToken", fmt::format("tablet {}", registered)}});
    };
    // Someone new befriends the account each time, so a new message is due on each call. The list
    // is cleared first so that a message from an earlier call is not counted.
    const auto isFriendAddedShown = [&] {
        const RemotePlayer newFriend(m_device->m_http.m_real, m_server.GetUrl());
        newFriend.Befriend(others);
        shown.clear();
        poll();
        return std::ranges::count(shown, "Friend Added") == 1;
    };

    // Together with the device itself this fills the account's places exactly, so nothing has to
    // be dropped yet.
    registerOthers(DEVICES_PER_ACCOUNT - 1);
    poll();
    // One more than the account has room for, so a place must be given up. The device has just
    // polled, and the others have only registered.
    registerOthers(1);
    EXPECT_TRUE(isFriendAddedShown()) << "it asked after the others were registered";

    // As many new registrations as there are places, with no poll in between, so the device is
    // pushed out this time.
    registerOthers(DEVICES_PER_ACCOUNT);
    EXPECT_FALSE(isFriendAddedShown()) << "dropped, it asked and was told so";
    EXPECT_EQ(m_device->m_progress.m_prefs.GetString(PUSH_TOKEN_KEY), token) << "registered again";
    // Getting the next message shows that the registration made during the previous polls took
    // effect on the server.
    EXPECT_TRUE(isFriendAddedShown());
}

// A partner's turn that was watched is in the log that a player sends for help, and its game may go to the server as
// a replay: neither names the partner or tells their words, and the replay goes only with the partner's consent.
TEST_F(Turns, AWatchedPartnersGameLeavesThePartnerOutOfTheLogAndTheReplay) {
    // The player's own consent is given throughout, so the partner's is what decides between the
    // two passes.
    m_device->m_progress.m_analytics.SetAnalyticsConsent(true);
    // Reads the server's database file directly and returns the stored replays themselves, oldest
    // first: callers compare the sizes and take the last as the newest.
    const auto countReplays = [&] {
        Database database(m_folder.GetPath() / "server" / GameServer::DATABASE_FILE, SCHEMA);
        std::vector<std::string> replays;
        for (const auto& row : database.Run("SELECT data FROM reports WHERE kind = 'replay' ORDER BY id"))
            replays.push_back(row[0].AsString());
        return replays;
    };
    for (const bool consents : {false, true}) {
        const LogHistory history;
        RemotePlayer bram(m_device->m_http.m_real, m_server.GetUrl());
        // The consent and upgrades are set before Login sends the entry to the server. The levels
        // also give the upgrade data a text distinctive enough to search the log for.
        bram.m_entry.m_privacyConsent = consents;
        bram.m_entry.m_upgradeData.SetUpgradeLevel(UpgradeType::CASCADE_BONUS, 3);
        bram.m_entry.m_upgradeData.SetUpgradeLevel(UpgradeType::COOP_HAND_SIZE, 2);
        bram.Ask("Login", {{"PlayerData", ToJsonValue(bram.m_entry)}});
        bram.Ask("InsertGameData", bram.Play(bram.Ask("GetGame", AcceptInvitation(bram))["data"]));
        const PlayerEntry you = m_device->m_progress.m_profile.GetPlayerEntry();
        m_hub.m_links.OpenLink("Game/Coop/" + bram.m_entry.m_userID);
        m_device->Settle();
        const GameLoadingData download = std::exchange(m_loaded, std::nullopt).value();
        const int seat = download.m_gameMetaData->GetPlayerIndex(&bram.m_entry);
        const GamePlayer& partner = *download.m_state->GetPlayer(seat);
        ASSERT_EQ(partner.m_playerEntry->m_userID, bram.m_entry.m_userID);
        const std::string word =
            partner.m_gameStats->GetStatsData(StatScope::GAME, partner.m_gameMode).m_bestWord.value_or("");
        // An empty word is found in any text, so the search below would fail for the wrong reason.
        ASSERT_FALSE(word.empty());
        ASSERT_EQ(partner.m_currentUpgradeData.GetUpgradeLevel(UpgradeType::CASCADE_BONUS), 3);
        const std::string upgrades = ToJsonValue(partner.m_currentUpgradeData).Write();

        std::string downloaded;
        std::istringstream lines(history.GetErrorString());
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("LogData returned is: {") || line.starts_with("LogDownloaded state is: {"))
                downloaded.append(line).append("\n");
        // One line for the reply and one for the state read from it. Requiring both keeps the
        // checks that follow from passing on a log that held neither.
        ASSERT_EQ(std::ranges::count(downloaded, '\n'), 2) << history.GetErrorString();
        EXPECT_THAT(downloaded, testing::HasSubstr(fmt::format("\"m_currentUpgradeData\":\"{}\"", Log::WITHHELD)));
        // Nor does any other line: the invitation, the link to the game and its download name the partner only as
        // the log names the player.
        for (const std::string& secret : {bram.m_entry.m_userID, bram.m_entry.m_displayName, word, upgrades})
            EXPECT_THAT(history.GetErrorString(), testing::Not(testing::HasSubstr(secret))) << secret;

        const size_t before = countReplays().size();
        m_hub.m_actions.UploadReplay(*download.m_state, download.m_gameMetaData.get());
        m_device->Settle();
        const std::vector<std::string> replays = countReplays();
        // Without the partner's consent the number of replays stays as it was; with it there is
        // exactly one more.
        ASSERT_EQ(replays.size(), before + (consents ? 1 : 0));
        if (!consents)
            continue;
        const auto replay = FromJsonValue<std::shared_ptr<State>>(Json::Parse(replays.back()));
        // Two players share the game, so the other seat is 1 - seat: 1 for 0, and 0 for 1. The
        // uploading player keeps their id in the replay, and the partner alone is made nameless.
        EXPECT_EQ(replay->GetPlayer(1 - seat)->m_playerEntry->m_userID, you.m_userID);
        const GamePlayer& nameless = *replay->GetPlayer(seat);
        EXPECT_FALSE(nameless.m_gameStats->GetStatsData(StatScope::GAME, nameless.m_gameMode).m_bestWord);
        for (const std::string& secret : {bram.m_entry.m_userID, bram.m_entry.m_displayName})
            EXPECT_THAT(replays.back(), testing::Not(testing::HasSubstr(secret))) << secret;
    }
}

// A finished game's document is not kept for ever: its 404 marks the result viewed, and shows nothing. Any other failed
// download is shown a second time, after the request's own showing.
TEST_F(Turns, ADocumentThatHasGoneMarksAFinishedGameViewedAndShowsAnyOtherTwice) {
    const std::string gone(32, '0');
    const std::pair<GameMetaDataState, std::string> cases[] = {{GameMetaDataState::RESULT_WAITING, "/replays/" + gone},
                                                               {GameMetaDataState::THEIR_TURN, gone}};
    for (const auto& [standing, url] : cases) {
        GameMetaData metaData = m_hub.m_games.GetTemporaryMetaData("bram");
        metaData.m_state = standing;
        const Json reply =
            Json::Object{{"data", Json::Object{{"gameMetaData", ToJsonValue(metaData)}, {"gameUrl", url}}}};
        m_device->m_errors.clear();
        // Losing this request makes it countable: m_lostCount tells whether the device tried to
        // mark the result viewed. It is set back to 0 for each case.
        m_device->m_http.m_losing = "OnResultsViewed";
        m_device->m_http.m_lostCount = 0;
        std::string answer;
        // The reply is handed over directly, as if GetGame had just succeeded, so the state and
        // the address are the test's own choice and the failure comes from fetching the document.
        m_hub.m_games.OnGameDataDownloaded(true, reply.Write(), GameMode::UNDECIDED,
                                           [&](bool, const std::string& text) { answer = text; });
        m_device->Settle();
        EXPECT_EQ(answer, "HTTP/1.1 404 Not Found") << url;
        const bool isFinished = standing == GameMetaDataState::RESULT_WAITING;
        EXPECT_EQ(m_device->m_http.m_lostCount, isFinished ? 1 : 0) << url;
        // The expected list is built by count: empty for the finished game, and the same 404 text
        // twice for the one still being played.
        EXPECT_EQ(m_device->m_errors, std::vector<std::string>(isFinished ? 0 : 2, answer)) << url;
    }
    EXPECT_FALSE(m_loaded);
}

// The buckets are named after the server's environment, which is always the live one.
TEST_F(Turns, AGamePathIsFetchedFromItsBucketAndAReplaysWithoutItsMark) {
    EXPECT_EQ(RequestPipeline::GetServerEnvironment(), Environment::PROD);
    const std::string storage = m_hub.m_requests.GetBaseUrl() + "storage/";
    // Leading slashes are dropped, and a path with "/replays/" in it goes to the replay bucket
    // with each such mark cut out: "a/replays/b/replays/c" leaves a, b and c, hence "abc".
    const std::pair<std::string, std::string> paths[] = {
        {"abc", "glyphtumble_multiplayerdata_prod/abc"},
        {"//abc", "glyphtumble_multiplayerdata_prod/abc"},
        {"/replays/abc", "glyphtumble_replaydata_prod/abc"},
        {"a/replays/b/replays/c", "glyphtumble_replaydata_prod/abc"},
    };
    for (const auto& [path, url] : paths)
        EXPECT_EQ(m_hub.m_games.GetGameBucketURL(path), storage + url) << path;
    // Paths that would climb out of the bucket are refused with an exception, and so is one whose
    // slash is written as %2f.
    for (const std::string_view path : {"../server.db", "/replays/..%2fserver.db"})
        EXPECT_THROW(m_hub.m_games.GetGameBucketURL(std::string(path)), std::invalid_argument) << path;
}

TEST_F(Turns, ADownloadThatCannotBeTrustedLoadsNothing) {
    const Json metaData = ToJsonValue(m_hub.m_games.GetTemporaryMetaData("bram"));
    // The replies fail at different steps: the first has no game in it, the second has a number
    // where the players should be, and the third has an address that leaves the bucket.
    const Json::Object replies[] = {{},
                                    {{"gameMetaData", metaData}, {"gameData", Json::Object{{"m_players", 7}}}},
                                    {{"gameMetaData", metaData}, {"gameUrl", "../secrets"}}};
    m_device->m_http.m_losing = "";
    for (const Json data : replies) {
        const std::string text = Json(Json::Object{{"data", data}}).Write();
        EXPECT_EQ(m_device->Await(
                      [&](auto done) { m_hub.m_games.OnGameDataDownloaded(true, text, GameMode::UNDECIDED, done); }),
                  false)
            << text;
    }
    EXPECT_FALSE(m_loaded);
    // One error is shown for each reply, and Await has already seen each callback answer false.
    EXPECT_EQ(m_device->m_errors.size(), std::size(replies));
    EXPECT_EQ(m_device->m_http.m_lostCount, 0);
}

// A partner's id names the file of the game with them, so an id that the server would not make names no file: neither
// the installed save nor the player's own game of a mode.
TEST_F(Turns, APartnersIdOfAnotherFormNamesNoFile) {
    const RemotePlayer bram(m_device->m_http.m_real, m_server.GetUrl());
    const Json::Object game = AcceptInvitation(bram);
    const PlayerEntry you = m_device->m_progress.m_profile.GetPlayerEntry();
    bram.Ask("InsertGameData", bram.Play(bram.Ask("GetGame", game)["data"]));

    const GameFiles files = m_device->m_progress.GetGameFiles();
    const DataFolder& folder = m_device->m_progress.m_folder;
    for (const std::string hostile : {"Backup", "ZEN", "Multiplayer_ZEN", "0123456789ABCDEF01234567"}) {
        const std::string file = "Save_" + hostile + ".json";
        // The file is there beforehand, so a false from GetHasSave cannot be explained by its
        // absence, and its text will show whether a save overwrote it or a clear removed it.
        folder.WriteTextFile(file, "kept");
        m_device->m_http.m_rewriting = {"GetGame", [&](std::string text) {
                                            // The search starts from the beginning after each
                                            // replacement, and ends because none of the new names
                                            // contains the id that it replaces.
                                            for (size_t at; (at = text.find(bram.m_entry.m_userID)) != text.npos;)
                                                text.replace(at, bram.m_entry.m_userID.size(), hostile);
                                            return text;
                                        }};
        m_hub.m_links.OpenLink("Game/Coop/" + bram.m_entry.m_userID);
        m_device->Settle();
        const GameLoadingData download = std::exchange(m_loaded, std::nullopt).value();
        const GameMetaData* metaData = download.m_gameMetaData.get();
        // Confirms that the changed id got as far as the loaded game; otherwise the file checks
        // would be testing the partner's real id.
        ASSERT_EQ(metaData->GetOtherPlayer(you.m_userID)->m_userID, hostile);

        EXPECT_FALSE(files.GetHasSave(metaData, GameMode::COOPERATIVE_ZEN, false)) << hostile;
        EXPECT_FALSE(files.GetHasMultiplayerSave(hostile, false)) << hostile;
        EXPECT_FALSE(files.SaveGame(*PlayCoopTurn(you, download).m_state, metaData, true)) << hostile;
        files.ClearSave(metaData, GameMode::COOPERATIVE);
        files.ClearMultiplayerSave(hostile);
        // Read after the save and both clears, so this one check covers all three.
        EXPECT_EQ(folder.ReadTextFile(file), "kept") << hostile;
    }
    // The partner's own id names their game.
    m_device->m_http.m_rewriting.reset();
    m_hub.m_links.OpenLink("Game/Coop/" + bram.m_entry.m_userID);
    m_device->Settle();
    const GameLoadingData download = m_loaded.value();
    // The same steps succeed with the real id, which shows that the refusals above were due to the
    // id and not to the game or the folder.
    EXPECT_TRUE(files.SaveGame(*PlayCoopTurn(you, download).m_state, download.m_gameMetaData.get(), true));
    EXPECT_TRUE(files.GetHasSave(download.m_gameMetaData.get(), GameMode::COOPERATIVE_ZEN, false));
}

// The friends found are other players' names, and the log is sent home with any error.
TEST_F(Turns, AFriendsListThatCannotBeReadIsLoggedWithoutItsText) {
    const LogCapture log;
    // The reply is cut off after the name, so its brackets are never closed and it cannot be
    // parsed. Its text is 48 bytes long, the number looked for in the log; a change to the text
    // changes that number.
    m_device->m_http.m_garbling = {{"FindFriends", R"({"availableFriends":[{"displayName":"Bram Oakes")"}};
    bool found = false;
    m_hub.m_friends.FindFriends([&](const Json&) { found = true; });
    m_device->Settle();
    // The callback is not called at all for an unreadable list, rather than being called with an
    // empty one.
    EXPECT_FALSE(found);
    const auto errors = log.GetErrors();
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("48 bytes")));
    EXPECT_THAT(errors, testing::Each(testing::Not(testing::HasSubstr("Bram"))));
}

} // namespace
} // namespace glyph
