/*
 * Records finished games as results and reads back what the player's progress kept, then drives
 * the result widgets on a test stage. The tests put stored values on a Device, pass the final
 * state and the score to beat to GameResults::Record, and compare both the returned results and
 * the device afterwards. The Device has to exist before Record runs, because what Record keeps is
 * looked up through it.
 */
#include "../../progress/Device.h"
#include "autoplay/AutoGame.h"
#include "core/Assets.h"
#include "engine/text/Label.h"
#include "rules/words/WordManager.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/StageTest.h"
#include "ui/results/GameResults.h"
#include "ui/results/LevelUpPiece.h"
#include "ui/results/StatsDisplay.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::HasSubstr;
using testing::Not;

// Plays a real game to its end with a fixed seed and then overwrites the score, so the callers
// know the score exactly and do not depend on what the automatic player made.
std::shared_ptr<AutoGame> PlayZenGame(int64_t score) {
    WordManager::LoadList(Assets::Read(WordManager::WORD_LIST_ASSET));
    auto game = std::make_shared<AutoGame>(GameMode::ZEN, 1);
    game->PlayToEnd();
    game->GetState().SetScore(score);
    return game;
}

TEST(GameResults, AreOnDiskBeforeAnyOfThemIsShown) {
    Device device;
    // One level short of the cosmetics, so that this game's experience is certain to cross the
    // unlock and the rewards cannot be empty.
    device->m_profile.GetPlayerEntry().m_level = COSMETIC_UNLOCK_LEVEL - 1;
    const auto game = PlayZenGame(4000);
    const GameResults results = GameResults::Record(PlayerProgress::Instance(), game->GetState(), nullptr, 0);
    ASSERT_FALSE(results.m_rewards.m_cosmetics.empty());
    EXPECT_FALSE(results.m_challengeData.empty());

    // The checks on the device come after the crash, so they pass only if Record had already
    // written everything by the time it returned. The coins are those of levels 9 and 10, the two
    // left behind on the way to 11.
    device.Crash();
    EXPECT_EQ(device->m_profile.GetPlayerEntry().m_level, 11);
    EXPECT_EQ(results.m_rewards.m_coins, GetLevelCoins(9) + GetLevelCoins(10));
    EXPECT_EQ(device->m_wallet.GetCoins(), results.m_rewards.m_coins);
    EXPECT_EQ(device->GetHighscore(GameMode::ZEN), 4000);
    // A gift is owned at once but not put on: equipping is left to the player.
    for (const auto& gift : results.m_rewards.m_cosmetics) {
        EXPECT_TRUE(device->m_collection.GetIsOwned(*gift));
        EXPECT_FALSE(device->m_collection.GetIsCosmeticEquipped(*gift));
    }
}

TEST(GameResults, CelebrateTheScoreToBeatButStoreOnlyYourOwnBest) {
    struct Case {
        int64_t m_stored, m_toBeat;
        bool m_isNew;
        int64_t m_storedAfter;
    };
    // The score is 100 in each row. It is new only if it is above the score to beat, so the tie at
    // 100 is not. The stored best rises only with a new high score and never falls: 500 stays
    // although 50 was beaten, and 10 stays because 200 was not.
    for (const Case& test :
         {Case{99, 99, true, 100}, Case{100, 100, false, 100}, Case{500, 50, true, 500}, Case{10, 200, false, 10}}) {
        Device device;
        device->m_profile.RaiseHighscore(GameMode::ZEN, test.m_stored);
        const auto game = PlayZenGame(100);
        const auto results = GameResults::Record(PlayerProgress::Instance(), game->GetState(), nullptr, test.m_toBeat);
        EXPECT_EQ(results.m_isNewHighScore, test.m_isNew) << test.m_stored;
        EXPECT_EQ(device->GetHighscore(GameMode::ZEN), test.m_storedAfter);
    }
}

// The last turn of a co-op game raises the game's best to its score before the results, on both sides.
TEST(GameResults, KeepACoopScoreThatTheLastTurnMadeTheGamesBest) {
    // The score to beat is already 59, the game's own score, so nothing is celebrated. The stored
    // best must still rise from 0 to 59, while a better 80 is kept.
    for (const auto& [stored, storedAfter] : {std::pair(0, 59), std::pair(80, 80)}) {
        Device device;
        device->m_profile.RaiseHighscore(GameMode::COOPERATIVE_ZEN, stored);
        const GameFixture game(GameMode::COOPERATIVE_ZEN);
        ASSERT_TRUE(game->GetIsPlayingOnline());
        game->SetScore(59);
        const auto results =
            GameResults::Record(PlayerProgress::Instance(), *game, game.m_gameData.m_gameMetaData.get(), 59);
        EXPECT_FALSE(results.m_isNewHighScore);
        EXPECT_EQ(device->GetHighscore(GameMode::COOPERATIVE_ZEN), storedAfter) << stored;
    }
}

TEST(GameResults, KeepADailyScoreThatBeatsItsLeaderboardEntryUnderTheModesKey) {
    // The daily's own best is its leaderboard entry: what the key held before has no say.
    for (const auto& [toBeat, storedBefore, storedAfter] :
         {std::tuple(50, 300, 100), std::tuple(0, 0, 100), std::tuple(100, 20, 20)}) {
        Device device;
        device->m_save.SetLong("HighScore_DAILY_ZEN", storedBefore);
        const GameFixture game(GameMode::DAILY_ZEN);
        game->SetScore(100);
        const auto results = GameResults::Record(PlayerProgress::Instance(), *game, nullptr, toBeat);
        // Only the leaderboard entry decides. With 50 to beat, 100 replaces even a higher 300
        // under the key; with 100 to beat, the tie leaves the stored 20 alone.
        EXPECT_EQ(results.m_isNewHighScore, toBeat < 100) << toBeat;
        EXPECT_EQ(device->m_save.GetLong("HighScore_DAILY_ZEN"), storedAfter) << toBeat;
    }
}

TEST(GameResults, SendTheBestOfThePlayersOwnWordsAndNeverThePartners) {
    WordManager::LoadList(Assets::Read(WordManager::WORD_LIST_ASSET));
    // A game whose best word fell to the partner of whoever sees the results.
    std::optional<AutoGame> game;
    // Tries seeds until the player has a best word and it differs from the best word of the whole
    // game, which must then be the partner's.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        game.emplace(GameMode::COOPERATIVE, seed);
        game->PlayToEnd();
        const StatsData own = game->GetState().GetYourStats()->GetStatsData(StatScope::GAME, GameMode::COOPERATIVE);
        if (own.m_bestWord && own.m_bestWord != game->GetState().GetBestWord()->m_text)
            break;
        // Emptied so that a search that runs out leaves no game, and the assertion below stops the
        // test instead of judging an unsuitable one.
        game.reset();
    }
    ASSERT_TRUE(game);
    const State& state = game->GetState();
    const StatsData own = state.GetYourStats()->GetStatsData(StatScope::GAME, GameMode::COOPERATIVE);

    Device device;
    const LogCapture log;
    GameResults::Record(PlayerProgress::Instance(), game->GetState(), nullptr, 0);
    std::string sent;
    for (const std::string& line : log.Get(LogLevel::INFO))
        sent += line + '\n';
    // The closing quote is part of the match, so that CAT is not found in CATS, nor a score of 12
    // in 125.
    EXPECT_THAT(sent, HasSubstr("GameComplete:BestWord:" + *own.m_bestWord + '"'));
    EXPECT_THAT(sent, HasSubstr(fmt::format("GameComplete:BestWordScore:{}\"", own.m_bestWordScore)));
    EXPECT_THAT(sent, Not(HasSubstr("GameComplete:BestWord:" + state.GetBestWord()->m_text + '"')));
}

using ResultDisplays = StageTest;

// One count passes any number of levels. A profile may hold a fraction from before the day's stars were paid whole,
// and the gain beside the bar still reads what the bar counted.
TEST_F(ResultDisplays, CountExperienceThroughEveryLevelPassed) {
    // Level 1 takes 125 and each level after it 50 more. From level 1, 600 pays 125, 175 and 225
    // and leaves 75 of the 275 at level 4. From 874.6 at level 16, 413 makes 1287.6; less 875 that
    // is 412.6, which reads as 412.
    for (const auto& [startLevel, startXP, gain, level, text] :
         {std::tuple(1, 0.0f, 600.0f, "4", "(75/275)"), std::tuple(1, 0.0f, 125.0f, "2", "(0/175)"),
          std::tuple(1, 0.0f, 7.0f, "1", "(7/125)"), std::tuple(16, 0.4f, 413.0f, "16", "+413 (413/875)"),
          std::tuple(16, 874.6f, 413.0f, "17", "+412 (412/925)")}) {
        Device device;
        PlayerEntry& player = device->m_profile.GetPlayerEntry();
        player.m_level = startLevel;
        player.m_xp = startXP;
        auto& piece = Show("<LevelUpPiece/>").Require<LevelUpPiece>();
        GameExperience experience;
        experience.AddExperience(ExperienceSource::SCORE, gain);
        const RoutineHandle counting = piece.PlayLevelUpSequence(experience);
        Step(9 * 60);

        EXPECT_FALSE(counting.GetIsRunning());
        std::vector<std::string> texts;
        for (const Label* label : piece.GetNode().GetComponentsInChildren<Label>())
            texts.push_back(label->GetPlainText());
        // The level has to be the whole of a label, since a digit alone would also turn up inside
        // the counts.
        EXPECT_THAT(texts, testing::Contains(level)) << gain;
        EXPECT_THAT(texts, testing::Contains(testing::HasSubstr(text))) << gain;
    }
}

TEST_F(ResultDisplays, RankByTheRungsReachedAndStopAtDiamond) {
    ChallengeContainer ladder = ChallengeTable::Get().m_challenges.at(1);
    ladder.m_challengeRequirements = {100, 500, 1000, 5000, 10000, 20000, 30000};
    auto& row = Show("<ResultStat/>").Require<StatsDisplay>();
    // 999 has reached the rungs at 100 and 500, which is Silver. 10000 meets the fifth rung
    // exactly and is Diamond; 99999 passes all seven and stays there.
    for (const auto& [value, title] : {std::pair(99, "Unranked"), std::pair(999, "Silver"), std::pair(10000, "Diamond"),
                                       std::pair(99999, "Diamond")}) {
        row.Initialize({.m_lastStatValue = value}, ladder, false, false);
        EXPECT_EQ(StatsDisplay::GetRankTitle(row.GetLevel()), title);
    }

    // With the first flag set the tag comes in late: still hidden after 180 frames, shown by 240.
    row.Initialize({.m_lastStatValue = 1}, ladder, true, false);
    Step(3 * 60);
    EXPECT_FALSE(Get("Tag").GetIsActive());
    Step(60);
    EXPECT_TRUE(Get("Tag").GetIsActive());
}

} // namespace
} // namespace glyph
