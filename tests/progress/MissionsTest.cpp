/*
 * Checks how missions are handed out, measured during a game, carried between games and removed,
 * and how challenges add up finished games. The store draws missions and keeps them in the save; a
 * tracker takes a list of them with a statistics container, and writes progress back through the
 * store. Turn results are merged into the container before the tracker is updated, since the
 * tracker reads its progress from there.
 */
#include "Device.h"
#include "progress/missions/MissionTracker.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using enum StatType;

constexpr StatScope TURN = StatScope::TURN;
constexpr StatScope GAME = StatScope::GAME;
constexpr StatScope TOTAL = StatScope::TOTAL;

constexpr GameMode ZEN = GameMode::ZEN;

// The game mode keeps its default, which shows as ANY in the mission key. The carried value is
// progress from earlier games.
Mission MakeMission(StatType statType, StatScope scope, int target, int carried = 0) {
    return {.m_overrideTarget = target, .m_challengeMetadata = {statType, scope}, .m_persistentProgress = carried};
}

TEST(MissionStore, FillsTheFreePlacesOnlyWhenItIsTime) {
    Device device;
    MissionStore& store = device->m_missions;
    // Without the CHALLENGE_BOOK upgrade no missions are handed out.
    EXPECT_TRUE(store.TopUpMissions().empty());

    device->m_wallet.SetUpgradeLevel(UpgradeType::CHALLENGE_BOOK, 1);
    const std::vector<Mission> first = store.TopUpMissions();
    ASSERT_EQ(first.size(), 3);
    // Completing one of three frees a place, but it stays empty until the refresh time.
    store.SetMissionComplete(first[0]);
    EXPECT_EQ(store.TopUpMissions().size(), 2);

    // The clock stands exactly on the refresh time, which already counts as due.
    device.m_clock.m_now = store.GetNextRefreshTime();
    EXPECT_EQ(store.TopUpMissions().size(), 3);
    EXPECT_FALSE(store.GetHasMissionAvailable());
}

TEST(MissionStore, PassesOverWhatIsLockedOrAlreadyBeingMeasured) {
    Device device;
    device->m_wallet.SetUpgradeLevel(UpgradeType::CHALLENGE_BOOK, 1);
    // A copy is changed, so the shared table stays as it is for other tests.
    ChallengeTable table = ChallengeTable::Get();
    Mission locked = MakeMission(CASCADES, TOTAL, 1);
    locked.m_requiredUpgrade = UpgradeType::CASCADE_BONUS;
    // The first mission needs an upgrade the wallet lacks. The last measures the same score in a
    // game as the second, so of the three only the target of 10 can be drawn.
    table.m_missionPacks = {{{locked, MakeMission(SCORE, GAME, 10), MakeMission(SCORE, GAME, 20)}}};

    MissionStore store(device->m_save, device->m_wallet, device->m_analytics, device.m_clock, table);
    const std::vector<Mission> missions = store.TopUpMissions();
    ASSERT_EQ(missions.size(), 1);
    EXPECT_EQ(missions[0].GetMissionKey(), "Mission_SCORE_GAME_ANY_10");
}

TEST(MissionTracker, CarriedProgressSurvivesSavingAndResuming) {
    Device device;
    MissionStore& store = device->m_missions;
    StatContainer stats;
    MissionTracker tracker(store, {MakeMission(WORDS_SPELLED, TOTAL, 20, 7), MakeMission(WORDS_SPELLED, GAME, 20)},
                           &stats, ZEN);
    stats.MergeStats(TURN, {.m_wordsSpelled = 5}, ZEN);
    // 7 carried plus 5 spelled gives 12 for the total; the game mission starts from nothing and
    // has 5.
    EXPECT_TRUE(tracker.UpdateMissions(&stats));
    tracker.MarkShown(0);
    tracker.MarkShown(1);
    // Saving must not count the same 5 words again: the stored value stays 12 after both rounds.
    for (int saves = 0; saves < 2; ++saves) {
        tracker.SaveCurrentMissions();
        EXPECT_FALSE(tracker.UpdateMissions(&stats));
        EXPECT_EQ(store.GetSavedCurrentMissions().at(0).m_persistentProgress, 12);
    }

    // The container already holds the 5 words included in the saved 12. The resumed tracker must
    // count only what comes later for the total, 12 + 1 = 13, but the whole game for the other, 5
    // + 1 = 6.
    MissionTracker resumed(store, store.GetSavedCurrentMissions(), &stats, ZEN);
    stats.MergeStats(TURN, {.m_wordsSpelled = 1}, ZEN);
    resumed.UpdateMissions(&stats);
    EXPECT_EQ(resumed.GetRows()[0].m_progress, 13);
    EXPECT_EQ(resumed.GetRows()[1].m_progress, 6);
}

TEST(MissionTracker, TheEndOfAGameCountsItAndRemovesWhatIsComplete) {
    Device device;
    StatContainer stats;
    MissionTracker tracker(
        device->m_missions,
        {MakeMission(GAMES_COMPLETED, TOTAL, 2), MakeMission(SCORE, GAME, 10), MakeMission(SCORE, TURN, 10)}, &stats,
        ZEN);
    // Two turns of 5 bring the game to 10, so the game mission is met, while no single turn
    // reaches 10.
    for (int turn = 0; turn < 2; ++turn)
        stats.MergeStats(TURN, {.m_score = 5}, ZEN);
    tracker.UpdateAtGameEnd(&stats);

    const std::vector<Mission> completed = tracker.RemoveCompletedMissions();
    ASSERT_EQ(completed.size(), 1);
    EXPECT_EQ(completed[0].m_challengeMetadata.m_statScope, GAME);
    const std::vector<Mission> kept = device->m_missions.GetSavedCurrentMissions();
    ASSERT_EQ(kept.size(), 2);
    // The finished game counts as 1 of 2. The best turn is not carried over, so that mission keeps
    // 0.
    EXPECT_EQ(kept[0].m_persistentProgress, 1);
    EXPECT_EQ(kept[1].m_persistentProgress, 0);
}

TEST(Challenges, EachGameCountsOnceAndCanBeatTheOnesBefore) {
    Device device;
    // Plays a game of one turn, so its turn score and game score are equal, and returns whether
    // the score was a new best.
    const auto finishGame = [&](int64_t score) {
        const StatsData summary{.m_score = score, .m_wordsSpelled = 2};
        StatContainer gameStats;
        gameStats.MergeStats(TURN, summary, ZEN);
        const ChallengeData first = device->m_challenges.GetSortedChallengeProgress(gameStats, summary, ZEN).at(0);
        EXPECT_EQ(first.m_challengeMetadata, (ChallengeMetadata{SCORE, GAME}));
        return first.m_newBest;
    };
    EXPECT_TRUE(finishGame(30));
    EXPECT_TRUE(finishGame(150));
    EXPECT_FALSE(finishGame(90));

    device.Restart();
    Challenges& challenges = device->m_challenges;
    // Totals add up, 30 + 150 + 90 = 270, while turn and game scores keep the best, 150. The last
    // game's 90 must not lower them.
    EXPECT_EQ(challenges.GetChallengeData({SCORE, TOTAL}).m_progress, 270);
    EXPECT_EQ(challenges.GetChallengeData({GAMES_COMPLETED, TOTAL}).m_progress, 3);
    EXPECT_EQ(challenges.GetChallengeData({SCORE, TURN}).m_progress, 150);
    const ChallengeData best = challenges.GetChallengeData({SCORE, GAME});
    EXPECT_EQ(best.m_level, best.m_container->GetChallengeLevel(150));
}

} // namespace
} // namespace glyph
