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

// Line-ups that tie on the statistic are taken by score, then by cascades, then alphabetically. So the best line-up for
// cascades, where none cascades, is the best for score too, and a level is never rated by an arbitrary one.
bool GetIsBetter(Order order, const MatchCombo& a, const MatchCombo& b) {
    if (order(a.m_statsData, b.m_statsData) || order(b.m_statsData, a.m_statsData))
        return order(a.m_statsData, b.m_statsData);
    const auto getTieBreak = [](const MatchCombo& combo) {
        return std::tie(combo.m_statsData.m_score, combo.m_statsData.m_cascadeCount);
    };
    if (getTieBreak(a) != getTieBreak(b))
        return getTieBreak(a) > getTieBreak(b);
    return a.m_text < b.m_text;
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
    std::ranges::stable_sort(matchCombos,
                             [order](const MatchCombo& a, const MatchCombo& b) { return GetIsBetter(order, a, b); });
    return matchCombos.front();
}

} // namespace glyph
