/*
 * Plays one turn with the word seeker, then reads the match actions held by the state and turns
 * them into a share of each target. Stats are gathered first, whatever the level asks for, and
 * only those with a target above zero get an entry in the result.
 */
#include "autoplay/PlainLevel.h"

#include "autoplay/WordSeeker.h"
#include "rules/actions/MatchAction.h"
#include "rules/cards/State.h"

namespace glyph {

std::map<StatType, float> PlayLevelPlainly(State& state, const AdventureModeData& level, uint64_t seed) {
    WordSeeker(seed).PlayTurn(state);
    // Counted as the solver counts its line-ups.
    std::map<StatType, int64_t> reached{{StatType::SCORE, state.GetScore()}};
    for (const MatchAction* action : state.GetActionsOfType<MatchAction>()) {
        for (const Match& match : action->GetMatches()) {
            if (match.GetScore() <= 0)
                continue;
            // The comparison adds 1 for a cascade and 0 otherwise; a new entry starts at 0.
            reached[StatType::CASCADES] += match.m_scoreType == ScoreType::CASCADE;
            if (match.m_scoreType == ScoreType::LETTERS)
                reached[StatType::BEST_WORD] = std::max(reached[StatType::BEST_WORD], match.GetScore());
        }
    }
    std::map<StatType, float> shares;
    for (const StatType statType : {StatType::SCORE, StatType::BEST_WORD, StatType::CASCADES}) {
        const std::optional<MatchCombo> best = level.GetBestStatsType(statType);
        if (!best)
            continue;
        const StatsData& stats = best->m_statsData;
        const int64_t target = statType == StatType::SCORE       ? stats.m_score
                               : statType == StatType::BEST_WORD ? stats.m_bestWordScore
                                                                 : stats.m_cascadeCount;
        // The screen shows no row for a target of nothing.
        if (target <= 0)
            continue;
        // A score of 150 towards 200 gives 0.75, and 260 gives 1. A stat that was never reached
        // reads as 0.
        shares[statType] = std::min(1.0F, static_cast<float>(reached[statType]) / static_cast<float>(target));
    }
    return shares;
}

} // namespace glyph
