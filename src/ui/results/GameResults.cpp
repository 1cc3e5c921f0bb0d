/*
 * Turns a finished game into stored progress and a summary for the results screen. Record sends
 * the analytics, then, unless the game is a puzzle, raises the high score, gathers the statistics,
 * grants the experience and claims the rewards of the levels passed. The order matters there: the
 * level is read before the grant, because the claim walks from that level up to the profile's new
 * one.
 */
#include "ui/results/GameResults.h"

#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

// In a co-op game the partner's words are not the player's to send: the best of the player's own turns stands in.
std::optional<Word> GetYourBestWord(const State& state) {
    if (!state.GetIsCoopMode())
        return state.GetBestWord();
    const StatContainer* stats = state.GetYourStats();
    const Stat* best = stats ? stats->GetStat(StatType::BEST_WORD, StatScope::GAME, state.GetYourGameMode()) : nullptr;
    // A player without a recorded word has no best word, and the two events about it are then not
    // sent.
    if (!best || !best->m_bestStatData || best->m_bestStatData->empty())
        return std::nullopt;
    return Word{*best->m_bestStatData, best->m_bestStatValue};
}

void SendCompletionEvents(AnalyticsManager& analytics, const State& state) {
    analytics.SendDesignEvent(fmt::format("GameComplete:Score:{}", state.GetScore()));
    // Truncated first, because the format alone would round: 59.7 seconds are sent as 59, not 60.
    analytics.SendDesignEvent(fmt::format("GameComplete:GameTime:{:.0f}", std::trunc(state.m_playTime)));
    if (const auto bestWord = GetYourBestWord(state)) {
        analytics.SendDesignEvent("GameComplete:BestWord:" + bestWord->m_text);
        analytics.SendDesignEvent(fmt::format("GameComplete:BestWordScore:{}", bestWord->m_score));
    }
    analytics.SendDesignEvent("GameComplete:GameMode:" + ToString(state.GetYourGameMode()));
}

std::vector<ChallengeData> RecordStatistics(Challenges& challenges, State& state) {
    StatContainer* gameStats = state.GetYourStats();
    if (!gameStats)
        return {};
    auto records =
        challenges.GetSortedChallengeProgress(*gameStats, state.GetStats(StatScope::GAME), state.GetYourGameMode());
    // Keeps the ladders of single games on which there was progress.
    std::erase_if(records, [](const ChallengeData& record) {
        return record.m_progress == 0 || record.m_challengeMetadata.m_statScope != StatScope::GAME;
    });
    return records;
}

} // namespace

// m_level marks how far the rewards have been claimed, so a later call continues from there and
// pays no level twice. Coins belong to the level being left, and gifts to the level entered: from
// 4 to 6, the coins are those of 4 and 5 and the gifts those of 5 and 6. A level without a gift
// still counts.
void LevelRewards::Claim(PlayerProgress& progress) {
    while (m_level < progress.m_profile.GetPlayerEntry().m_level) {
        m_coins += GetLevelCoins(m_level);
        if (const auto gift = progress.m_dailyDeals.GetRandomPlayerCosmetic(++m_level)) {
            progress.m_collection.UnlockCosmetic(*gift, false);
            m_cosmetics.push_back(gift);
        }
    }
    progress.m_save.Save();
    progress.m_save.SaveQueued();
}

GameResults GameResults::Record(PlayerProgress& progress, State& state, const GameMetaData* metaData,
                                int64_t scoreToBeat) {
    const GameMode gameMode = state.GetYourGameMode();
    GameResults results;
    SendCompletionEvents(progress.m_analytics, state);
    if (!state.GetIsPuzzleMode()) {
        if (!progress.m_profile.GetHasCompletedGame())
            progress.m_analytics.SendDesignEvent("Game:FirstComplete");
        results.m_isNewHighScore = state.GetScore() > scoreToBeat;
        // An online game's score to beat is the game's own best, which its last turn has raised to this very score
        // already: the mode's own best is still measured against it.
        const bool isGamesBest = metaData && state.GetIsPlayingOnline() && state.GetScore() == scoreToBeat;
        if (results.m_isNewHighScore || isGamesBest)
            progress.m_profile.RaiseHighscore(gameMode, state.GetScore());
        results.m_challengeData = RecordStatistics(progress.m_challenges, state);

        // Read before Grant, which may raise it.
        const int level = progress.m_profile.GetPlayerEntry().m_level;
        results.m_experience = GetGameExperience(gameMode, state.GetScore(), level);
        results.m_levelChange = progress.m_experience.Grant(results.m_experience);
        // The claim starts here. Left at 0, it would pay out the levels from the very first again.
        results.m_rewards.m_level = level;
        results.m_rewards.Claim(progress);
    }
    // Comes last, once Claim has saved the rewards, and applies to puzzles too.
    progress.GetGameFiles().ClearSave(metaData, gameMode);
    return results;
}

} // namespace glyph
