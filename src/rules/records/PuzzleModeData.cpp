#include "rules/records/PuzzleModeData.h"

#include "core/Numbers.h"
#include "core/Record.h"
#include "rules/words/WordManager.h"

namespace glyph {
namespace {

// Of two equally good words, the commoner is the fairer target, and then the one that needs fewer other words.
bool GetHasBetterWord(const StatsData& a, const StatsData& b) {
    if (a.m_bestWordScore != b.m_bestWordScore)
        return a.m_bestWordScore > b.m_bestWordScore;
    const auto getTieBreak = [](const StatsData& stats) {
        return std::pair(WordManager::GetWordRarity(stats.m_bestWord.value_or("")), stats.m_wordsSpelled);
    };
    return getTieBreak(a) < getTieBreak(b);
}

template <auto VALUE>
bool GetIsHigher(const StatsData& a, const StatsData& b) {
    return a.*VALUE > b.*VALUE;
}

using Order = bool (*)(const StatsData&, const StatsData&);

Order GetOrder(StatType statType) {
    switch (statType) {
    case StatType::SCORE:
        return GetIsHigher<&StatsData::m_score>;
    case StatType::BEST_WORD:
        return GetHasBetterWord;
    case StatType::CASCADES:
        return GetIsHigher<&StatsData::m_cascadeCount>;
    case StatType::WORDS_SPELLED:
        return GetIsHigher<&StatsData::m_wordsSpelled>;
    default:
        return nullptr;
    }
}

} // namespace

void PuzzleModeData::Describe(RecordTable<PuzzleModeData>& table) {
    table.Field("m_progress", &PuzzleModeData::m_progress);
}

int PuzzleModeData::GetMaxStarValue(int64_t maxValue) {
    return std::min(ClampLongToInt(maxValue), MAX_STAR_RATING);
}

std::optional<MatchCombo> PuzzleModeData::GetBestStatsType(std::span<MatchCombo> matchCombos, StatType statType) {
    const Order order = GetOrder(statType);
    if (matchCombos.empty() || !order)
        return std::nullopt;
    std::ranges::stable_sort(matchCombos, order, &MatchCombo::m_statsData);
    return matchCombos.front();
}

} // namespace glyph
