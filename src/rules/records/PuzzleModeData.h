// What every level that is played for stars has: the stars, and a way to pick the line-ups that set their targets.
#pragma once

#include "rules/records/ChallengeProgress.h"
#include "rules/records/MatchCombo.h"

#include <span>

namespace glyph {

struct PuzzleModeData : PolymorphicRecord {
    static void Describe(RecordTable<PuzzleModeData>& table);

    static int GetMaxStarValue(int64_t maxValue);

    // Sorts the line-ups best first by SCORE, BEST_WORD, CASCADES or WORDS_SPELLED, and gives the first. Ties keep
    // their order, so one call shapes the next. None for no line-ups and for any other statistic.
    static std::optional<MatchCombo> GetBestStatsType(std::span<MatchCombo> matchCombos, StatType statType);

    ChallengeProgress m_progress;
};

} // namespace glyph
