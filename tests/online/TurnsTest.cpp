#include "Device.h"
#include "support/LogCapture.h"
#include "support/RemotePlayer.h"

namespace glyph {
namespace {

class Turns : public OnlineTest {
protected:
    std::optional<bool> Send(const PlayedTurn& turn, const std::shared_ptr<GameMetaData>& metaData) {
        return m_device->Await([&](OnWebRequest done) {
            m_hub.m_turns.SendTurn(turn.m_state, turn.m_startActionIndex, metaData,
                                   [done](bool success) { done(success, ""); });
        });
    }

    PlayedTurn PlayDaily(const std::shared_ptr<DailyChallengeInfo>& info, bool spells) {
        const LocalUser you = m_device->m_progress.m_profile.GetLocalUser();
        GameLoadingData game{.m_gameMode = GameMode::DAILY_ZEN,
                             .m_gameMetaData = you.CreateSoloMetaData(),
                             .m_dailyChallengeInfo = info};
        PlayedTurn turn{CreateNewGame(you, game, &m_device->m_progress.m_wallet)};
        for (State& state = *turn.m_state; !state.GetIsGameEnding();) {
            turn.m_startActionIndex = state.m_currentActionIndex;
            if (spells)
                WordSeeker(1).PlayTurn(state);
            else
                state.DoEndTurnAction();
        }
        return turn;
    }

    const std::unique_ptr<Device> m_device = Launch("phone");
    OnlineManager& m_hub = m_device->m_hub;
    std::optional<GameLoadingData> m_loaded;
    const Connection m_onReady = m_hub.m_games.m_gameReady.Connect([this](const auto& game) { m_loaded = game; });
    const Connection m_onChoice =
        m_hub.m_games.m_modeChoiceNeeded.Connect([this](const auto& game) { m_loaded = game; });
};

TEST_F(Turns, AnInvitedFriendPlaysAWholeGameThoughEveryTurnIsLostOnce) {
    const RemotePlayer bram(m_device->m_http.m_real, m_server.GetUrl());
    m_hub.m_links.OpenLink(bram.Ask("CreateInviteLink")["inviteID"].AsString());
    m_device->Settle();
    const PlayerEntry you = m_device->m_progress.m_profile.GetPlayerEntry();
    const Json::Object game{{"gameMetaData", ToJsonValue(GameMetaData{.m_players = {bram.m_entry, you}})}};

    size_t losses = 0;
    for (Json seen = bram.Ask("GetGame", game)["data"];
         GetMetaDataOf(seen).m_state != GameMetaDataState::RESULT_WAITING; seen = bram.Ask("GetGame", game)["data"]) {
        bram.Ask("InsertGameData", bram.Play(seen));
        m_hub.m_links.OpenLink("Game/Coop/" + bram.m_entry.m_userID);
        m_device->Settle();
        const GameLoadingData download = std::exchange(m_loaded, std::nullopt).value();
        ASSERT_EQ(download.m_gameMetaData->m_state, GameMetaDataState::YOUR_TURN);

        const PlayedTurn turn = PlayCoopTurn(you, download);
        m_device->m_http.m_losing = "InsertGameData";
        ASSERT_EQ(Send(turn, download.m_gameMetaData), false);
        ASSERT_EQ(m_device->m_errors.size(), ++losses);
        m_device->m_http.m_losing.reset();
        ASSERT_EQ(Send(turn, download.m_gameMetaData), true);
    }
    EXPECT_GT(losses, 1u);
}

TEST_F(Turns, AWorseDailyGameSendsTheBestOneUnwoundToItsOwnLastTurn) {
    DailyProgress& daily = m_device->m_progress.m_daily;
    m_hub.m_actions.GetDailyChallengeInfo("", 0, GameMode::DAILY_ZEN, [&](bool, const std::string& text) {
        daily.SetTodaysLeaderboard(FromJsonValue<LeaderboardData>(Json::Parse(text)["data"]));
    });
    m_device->Settle();
    const auto info = daily.GetCurrentChallenge();
    ASSERT_TRUE(info);
    daily.StartChallenge(info);

    const PlayedTurn best = PlayDaily(info, true), worse = PlayDaily(info, false);
    ASSERT_GT(best.m_state->GetScore(), worse.m_state->GetScore());
    ASSERT_NE(best.m_startActionIndex, worse.m_startActionIndex);
    m_device->m_http.m_losing = "InsertDailyChallenge";
    EXPECT_EQ(Send(best, nullptr), false);
    EXPECT_THAT(m_device->m_errors, testing::SizeIs(1));
    m_device->m_http.m_losing.reset();
    ASSERT_EQ(Send(worse, nullptr), true);

    const LeaderboardEntry entry = daily.GetCurrentLeaderboardData()->m_yourEntry.value();
    EXPECT_EQ(entry.m_score, best.m_state->GetScore());
    Json replay;
    m_hub.m_actions.WatchDailyChallenge(entry, GameMode::DAILY_ZEN, info->m_challengeID,
                                        [&](bool, const std::string& text) { replay = Json::Parse(text)["replay"]; });
    m_device->Settle();
    EXPECT_EQ(replay["m_currentActionIndex"], Json(best.m_startActionIndex));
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
        m_device->m_http.m_losing = "OnResultsViewed";
        m_device->m_http.m_lostCount = 0;
        std::string answer;
        m_hub.m_games.OnGameDataDownloaded(true, reply.Write(), GameMode::UNDECIDED,
                                           [&](bool, const std::string& text) { answer = text; });
        m_device->Settle();
        EXPECT_EQ(answer, "HTTP/1.1 404 Not Found") << url;
        const bool isFinished = standing == GameMetaDataState::RESULT_WAITING;
        EXPECT_EQ(m_device->m_http.m_lostCount, isFinished ? 1 : 0) << url;
        EXPECT_EQ(m_device->m_errors, std::vector<std::string>(isFinished ? 0 : 2, answer)) << url;
    }
    EXPECT_FALSE(m_loaded);
}

// The buckets are named after the server's environment, which is always the live one.
TEST_F(Turns, AGamePathIsFetchedFromItsBucketAndAReplaysWithoutItsMark) {
    EXPECT_EQ(RequestPipeline::GetServerEnvironment(), Environment::PROD);
    const std::string storage = m_hub.m_requests.GetBaseUrl() + "storage/";
    const std::pair<std::string, std::string> paths[] = {
        {"abc", "glyphtumble_multiplayerdata_prod/abc"},
        {"//abc", "glyphtumble_multiplayerdata_prod/abc"},
        {"/replays/abc", "glyphtumble_replaydata_prod/abc"},
        {"a/replays/b/replays/c", "glyphtumble_replaydata_prod/abc"},
    };
    for (const auto& [path, url] : paths)
        EXPECT_EQ(m_hub.m_games.GetGameBucketURL(path), storage + url) << path;
    for (const std::string_view path : {"../server.db", "/replays/..%2fserver.db"})
        EXPECT_THROW(m_hub.m_games.GetGameBucketURL(std::string(path)), std::invalid_argument) << path;
}

TEST_F(Turns, ADownloadThatCannotBeTrustedLoadsNothing) {
    const Json metaData = ToJsonValue(m_hub.m_games.GetTemporaryMetaData("bram"));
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
    EXPECT_EQ(m_device->m_errors.size(), std::size(replies));
    EXPECT_EQ(m_device->m_http.m_lostCount, 0);
}

// The friends found are other players' names, and the log is sent home with any error.
TEST_F(Turns, AFriendsListThatCannotBeReadIsLoggedWithoutItsText) {
    const LogCapture log;
    m_device->m_http.m_garbling = {{"FindFriends", R"({"availableFriends":[{"displayName":"Bram Oakes")"}};
    bool found = false;
    m_hub.m_friends.FindFriends([&](const Json&) { found = true; });
    m_device->Settle();
    EXPECT_FALSE(found);
    const auto errors = log.GetErrors();
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("48 bytes")));
    EXPECT_THAT(errors, testing::Each(testing::Not(testing::HasSubstr("Bram"))));
}

} // namespace
} // namespace glyph
