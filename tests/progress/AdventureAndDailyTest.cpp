/*
 * Runs the adventure and the daily challenge on a simulated device, whose clock can be moved and
 * whose Crash shows what had really been saved. The adventure tests follow levels from generation
 * on worker threads through selection, price and play to the stars paid out. The daily tests send
 * a challenge through start, save and a fresh download, which carries no stars, so any that appear
 * afterwards come from the player's saved progress. In both, TakeNewStars yields only stars not
 * yet paid for.
 */
#include "Device.h"
#include "autoplay/PlainLevel.h"
#include "core/Assets.h"
#include "core/Json.h"
#include "core/Record.h"
#include "core/Workers.h"
#include "progress/save/SaveKeys.h"
#include "rules/modes/GameStart.h"
#include "rules/records/DailyChallengeID.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using namespace std::chrono_literals;

struct Adventure : testing::Test {
    const ScopedWordList m_words{Assets::Read(WordManager::WORD_LIST_ASSET)};

    // Runs one whole generation and tells whether it succeeded; false also covers a request that
    // was refused at once. A second request during a run must be refused. The callback writes to a
    // local variable, so it has to have run before this returns, which is why the workers are
    // waited for and the device updated here. The first update leaves the store still generating;
    // the second completes the run.
    bool Generate() {
        bool succeeded = false;
        if (m_store.GenerateAdventureData([&](bool success) { succeeded = success; })) {
            EXPECT_FALSE(m_store.GenerateAdventureData({}));
            Workers::WaitUntilIdle();
            m_device->Update(0);
            EXPECT_TRUE(m_store.GetIsGenerating());
            m_device->Update(0);
        }
        return succeeded;
    }

    Device m_device;
    AdventureStore& m_store = m_device->m_adventure;
};

TEST_F(Adventure, EachLevelTakesTheEasiestCandidateThatIsHardEnough) {
    AdventureLevels candidates;
    // In order these are 19, 337, 340, 400, 420 and 700. At difficulty 3 the first level passes
    // over 337 as too easy and takes 340, the second takes 400, and the third passes over 420 and
    // takes 700. The shuffled input shows that the order of candidates does not matter.
    for (const int judged : {700, 337, 420, 400, 340, 19})
        candidates.emplace_back(std::make_shared<AdventureModeData>())->m_judgedDifficulty = judged;
    std::vector<std::pair<int, int>> chosen;
    for (const auto& level : SelectLevels(candidates, 3))
        chosen.emplace_back(level->m_levelNumber, level->m_judgedDifficulty);
    EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{1, 340}, {2, 400}, {3, 700}}));
}

// The difficulty tables are tuned for a player with no upgrades, against the word seeker: a level needs more of that
// player than the one before it, and a difficulty more than the one below.
TEST_F(Adventure, AsksMoreOfAPlainPlayerLevelByLevelAndDifficultyByDifficulty) {
    constexpr int ADVENTURES = 4;
    constexpr int PLAYS = 4;
    AdventureContainer adventure{.m_playerEntry = PlayerEntry(), .m_usedCharacters = {{}, {}}};
    // One row for each difficulty and one column for each level, holding how much of the level's
    // goals the plain player reached. A lower share means a harder level.
    std::array<std::array<double, ADVENTURE_LENGTH>, MAX_ADVENTURE_DIFFICULTY> shares{};
    for (int difficulty = 1; difficulty <= MAX_ADVENTURE_DIFFICULTY; ++difficulty) {
        for (int seed = 1; seed <= ADVENTURES; ++seed) {
            adventure.m_adventureData = SelectLevels(GenerateCandidates(adventure, difficulty, seed), difficulty);
            ASSERT_EQ(adventure.m_adventureData.size(), ADVENTURE_LENGTH) << difficulty << ", " << seed;
            EXPECT_GT(adventure.m_adventureData.back()->m_judgedDifficulty,
                      adventure.m_adventureData.front()->m_judgedDifficulty);
            for (int index = 0; index < ADVENTURE_LENGTH; ++index) {
                const AdventureModeData& level = *adventure.m_adventureData[index];
                EXPECT_GE(level.m_judgedDifficulty, GetLevelThreshold(difficulty, index));
                for (int play = 0; play < PLAYS; ++play) {
                    GameLoadingData gameData = AdventureStore::GetLevelGameData(adventure, index);
                    const auto state = CreateNewGame(LocalUser{*adventure.m_playerEntry}, gameData, nullptr);
                    // The seeds do not repeat within a difficulty: adventure 1 plays with 4 to 7,
                    // adventure 2 with 8 to 11. Each difficulty uses the same ones, so the results
                    // can be compared and repeated.
                    const auto reached = PlayLevelPlainly(*state, level, seed * PLAYS + play);
                    // Averages over the level's stats and its plays. The sum over the adventures
                    // is not divided, which is harmless as cells are only compared with each
                    // other.
                    for (const auto& [statType, share] : reached)
                        shares[difficulty - 1][index] += share / static_cast<double>(reached.size() * PLAYS);
                }
            }
        }
    }
    // This is a sum, which orders the rows just as a mean would because they are equally long.
    const auto getMean = [](const auto& levels) { return std::accumulate(levels.begin(), levels.end(), 0.0); };
    EXPECT_LT(shares[0][ADVENTURE_LENGTH - 1], shares[0][0]);
    EXPECT_LT(getMean(shares[1]), getMean(shares[0]));
    // Difficulties 2 and 3 are each held against 1 and not against each other.
    EXPECT_LT(getMean(shares[2]), getMean(shares[0]));
}

TEST_F(Adventure, IsFreeEveryTwentyHoursAndPaidForBetween) {
    m_store.SetDifficulty(2);
    ASSERT_TRUE(Generate());
    m_device.m_clock.Advance(19h + 59min);
    // One minute short of twenty hours the price still stands, and the wallet is empty, so the
    // attempt fails.
    EXPECT_EQ(m_store.GetAdventurePrice(), 350);
    EXPECT_FALSE(Generate());

    m_device->m_wallet.AddCurrency(400);
    ASSERT_TRUE(Generate());
    m_device.m_clock.Advance(20h);
    // After the crash the store is reached through the device again instead of through m_store.
    // The 50 coins left are 400 less the price of 350, so the charge was saved along with the
    // levels.
    m_device.Crash();
    EXPECT_EQ(m_device->m_wallet.GetCoins(), 50);
    EXPECT_EQ(m_device->m_adventure.GetAdventurePrice(), 0);
    EXPECT_EQ(m_device->m_adventure.LoadAdventureData().value().m_adventureData.size(), ADVENTURE_LENGTH);
}

TEST_F(Adventure, OneThatCannotBeMadeCostsNothingAndLeavesTheOldOne) {
    ASSERT_TRUE(Generate());
    const std::string before = m_device->m_save.GetString(ADVENTURE_PROGRESS_KEY);
    // The clock has not moved since the first adventure, so a price is due. With 1000 coins in
    // hand, the failure comes from the word list and not from an empty wallet.
    m_device->m_wallet.AddCurrency(1000);
    const ScopedWordList dictionary("QQQ");
    EXPECT_FALSE(Generate());
    EXPECT_EQ(m_device->m_save.GetString(ADVENTURE_PROGRESS_KEY), before);
    EXPECT_EQ(m_device->m_wallet.GetCoins(), 1000);
}

TEST_F(Adventure, ALevelIsDealtAsItWasJudgedAndItsStarsCountOnce) {
    m_device->m_wallet.SetUpgradeLevel(UpgradeType::CASCADE_BONUS, 1);
    m_device->m_wallet.SetUpgradeLevel(UpgradeType::RARE_LETTERS, 2);
    ASSERT_TRUE(Generate());
    // Upgrades bought after generation must not change the levels: each was judged with the levels
    // 1 and 2 set above, and has to score the same with 6 and 5 in the wallet.
    m_device->m_wallet.SetUpgradeLevel(UpgradeType::CASCADE_BONUS, 6);
    m_device->m_wallet.SetUpgradeLevel(UpgradeType::RARE_LETTERS, 5);

    const AdventureContainer adventure = m_store.LoadAdventureData().value();
    for (int index = 0; index < ADVENTURE_LENGTH; ++index) {
        GameLoadingData gameData = AdventureStore::GetLevelGameData(adventure, index);
        const auto state = CreateNewGame(m_device->m_profile.GetLocalUser(), gameData, &m_device->m_wallet);
        AdventureModeData& level = *gameData.m_adventureModeData;
        const MatchCombo& best = level.m_matchCombos.at(0);
        // The dealt cards must be the letters of the best word found when judging. They are then
        // put in that word's order and submitted, and the score has to equal the one recorded with
        // it.
        ASSERT_TRUE(std::ranges::is_permutation(state->GetBoardGroup().GetStateWord(), best.m_text));
        state->GetBoardGroup().SetCards(best.m_text);
        state->DoSubmitTurnAction();
        EXPECT_EQ(state->GetScore(), best.m_statsData.m_score);

        EXPECT_TRUE(m_store.GetHasAdventureInProgress());
        level.m_progress.UpdateStarsCollected({{StatType::SCORE, 3}});
        // Saved twice, once with the stars and once as complete, yet the three stars may be handed
        // out only once.
        m_store.SaveAdventureData(level);
        level.m_complete = true;
        m_store.SaveAdventureData(level);
        EXPECT_EQ(m_store.TakeNewStars(), 3);
    }
    EXPECT_FALSE(m_store.GetHasAdventureInProgress());
    EXPECT_EQ(m_store.GetStarsCollected(), 12);
}

struct Daily : testing::Test {
    // As the server sends it: with no stars.
    LeaderboardData Download(DateTime day) {
        const auto data = std::make_shared<DailyChallengeData>();
        data->m_chapters.resize(3);
        const DailyChallengeInfo info{GetDailyChallengeID(day), day.GetDate().ToIsoString(), GameMode::DAILY_ZEN, data};
        return {.m_challengeInfo = std::make_shared<DailyChallengeInfo>(info)};
    }

    // Plays a day's challenge, gives its first chapter the stars and saves it, then delivers a
    // starless copy as the server would. Returns the stars that are new for that day, so a replay
    // pays only for what exceeds the day's best.
    int Play(DateTime day, int stars) {
        const auto info = Download(day).m_challengeInfo;
        m_device->m_daily.StartChallenge(info);
        info->m_dailyChallengeData->m_chapters[0].m_progress.UpdateStarsCollected({{StatType::BEST_WORD, stars}});
        m_device->m_daily.SaveDailyChallengeProgress(*info->m_dailyChallengeData);
        m_device->m_daily.SetTodaysLeaderboard(Download(day));
        return m_device->m_daily.TakeNewStars();
    }

    Device m_device;
    const DateTime m_today = m_device.m_clock.m_now;
};

TEST_F(Daily, StarsAreKeptForEachDayAndPaidForOnce) {
    EXPECT_EQ(Play(m_today, 2), 2);
    EXPECT_EQ(Play(m_today - 24h, 5), 5);
    m_device.Crash();
    EXPECT_EQ(m_device->m_daily.GetProgressFromDate(m_today.GetDate() - 24h).value().GetStarsCollected(), 5);
    EXPECT_TRUE(m_device->m_daily.GetShouldRefresh());
    // Today already had 2 stars, so 3 pays for 1 more. The replay with 1 star pays nothing, and
    // the day played in between has not disturbed the count.
    EXPECT_EQ(Play(m_today, 3), 1);
    EXPECT_EQ(Play(m_today, 1), 0);
    EXPECT_FALSE(m_device->m_daily.GetShouldRefresh());
    EXPECT_EQ(m_device->m_challenges.GetLevel(DailyProgress::CHAPTERS_METADATA), 1);
}

TEST_F(Daily, EachChapterKeepsOnlyItsStarsUnderTheChallengesID) {
    Play(m_today, 2);
    const Json list = Json::Parse(m_device->m_prefs.GetString(GetDailyChallengeID(m_today)));
    // All three chapters are listed although only the first was played, so a chapter's place in
    // the list tells which one it is.
    ASSERT_EQ(list.AsArray().size(), 3u);
    for (const Json& chapter : list.AsArray()) {
        EXPECT_EQ(chapter.AsObject().size(), 1u) << chapter.Write();
        EXPECT_TRUE(chapter.Find("m_progress")) << chapter.Write();
    }
}

// Each day's chapters are on disk as soon as its stars are, so a crash cannot take an older day's stars with it.
TEST_F(Daily, AnOlderDaysStarsOutliveACrashAfterItWasPlayed) {
    Play(m_today - 24h, 5);
    m_device.Crash();
    Play(m_today, 2);
    m_device.Crash();
    // The download has no stars of its own, so the 5 found below must have been merged in from
    // what was saved before both crashes.
    m_device->m_daily.SetTodaysLeaderboard(Download(m_today - 24h));
    const auto& data = m_device->m_daily.GetLeaderboardData(GetDailyChallengeID(m_today - 24h))->m_challengeInfo;
    EXPECT_EQ(data->m_dailyChallengeData->GetStarsCollected(), 5);
}

TEST_F(Daily, TheBestGameOfTheRunIsTheOneSubmitted) {
    DailyProgress& daily = m_device->m_daily;
    Play(m_today, 1);
    const std::string id = GetDailyChallengeID(m_today);
    const GameFixture game(GameMode::ZEN);
    game->SetScore(40);
    daily.SetBestScoringState(*game, id, 0);
    game->SetScore(25);
    // The lower score comes second, so keeping merely the latest game would fail the check for 40
    // below.
    daily.SetBestScoringState(*game, id, 0);

    EXPECT_EQ(daily.UpdateScore(game.m_state)->GetScore(), 40);
    EXPECT_EQ(daily.GetEntryToSubmit(*game)->m_score, 25);
    // The leaderboard is the server's: until the server has the game, it is not your score there.
    EXPECT_EQ(m_device->GetHighscore(GameMode::DAILY_ZEN), 0);
    EXPECT_EQ(daily.GetSubmittedScore(id), 0);
    daily.OnChallengeSubmitted();
    EXPECT_EQ(daily.GetSubmittedScore(id), 40);
}

} // namespace
} // namespace glyph
