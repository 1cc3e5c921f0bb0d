#include "rules/records/StatsData.h"

#include "core/Numbers.h"
#include "core/Record.h"

namespace glyph {
namespace {

constexpr int StatsData::*COUNTS[] = {&StatsData::m_clearCount, &StatsData::m_cascadeCount, &StatsData::m_wordsSpelled,
                                      &StatsData::m_rareLetters};

} // namespace

void StatsData::Describe(RecordTable<StatsData>& table) {
    table.Field("m_score", &StatsData::m_score)
        .Field("m_clearCount", &StatsData::m_clearCount)
        .Field("m_cascadeCount", &StatsData::m_cascadeCount)
        .Field("m_wordsSpelled", &StatsData::m_wordsSpelled)
        .Field("m_bestWord", &StatsData::m_bestWord)
        .Field("m_bestWordScore", &StatsData::m_bestWordScore)
        .Field("m_rarestWordScore", &StatsData::m_rarestWordScore)
        .Field("m_rarestWord", &StatsData::m_rarestWord)
        .Field("m_longestWord", &StatsData::m_longestWord)
        .Field("m_rareLetters", &StatsData::m_rareLetters);
}

StatsData StatsData::CopyWithoutRarities() const {
    StatsData copy = *this;
    copy.m_rarestWordScore = 0;
    copy.m_rarestWord.clear();
    copy.m_rareLetters = 0;
    return copy;
}

void StatsData::Add(const StatsData& other) {
    m_score = AddSaturating(m_score, other.m_score);
    for (const auto count : COUNTS)
        this->*count = AddSaturating(this->*count, other.*count);
    if (other.m_bestWordScore > m_bestWordScore) {
        m_bestWordScore = other.m_bestWordScore;
        m_bestWord = other.m_bestWord;
    }
    if (other.m_rarestWordScore > m_rarestWordScore) {
        m_rarestWordScore = other.m_rarestWordScore;
        m_rarestWord = other.m_rarestWord;
    }
    if (other.m_longestWord.size() > m_longestWord.size())
        m_longestWord = other.m_longestWord;
}

StatsData StatsData::ResolveFields(const StatsData& a, const StatsData& b, ResolveMode resolveMode) {
    StatsData result;
    for (const auto count : COUNTS)
        result.*count = ResolveNumber(a.*count, b.*count, resolveMode);
    if (resolveMode != ResolveMode::SUBTRACT || a.m_bestWordScore != b.m_bestWordScore)
        result.m_bestWord = (a.m_bestWordScore > b.m_bestWordScore ? a : b).m_bestWord;
    if (resolveMode == ResolveMode::MERGE || a.m_longestWord.size() != b.m_longestWord.size())
        result.m_longestWord = (a.m_longestWord.size() > b.m_longestWord.size() ? a : b).m_longestWord;
    return result;
}

} // namespace glyph
