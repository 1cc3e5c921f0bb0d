// What happened in one turn, one game, or one line-up that a solver tried.
#pragma once

#include "core/RecordFwd.h"
#include "rules/records/RecordArithmetic.h"

#include <cstdint>
#include <optional>
#include <string>

namespace glyph {

struct StatsData {
    static void Describe(RecordTable<StatsData>& table);

    // A copy less the rarest word and the count of rare letters.
    StatsData CopyWithoutRarities() const;

    // Sums the counts, and keeps the best, the rarest and the longest word of the two.
    void Add(const StatsData& other);

    // Combines the counts, and picks the best and the longest word. Scores and the rarest word are left at zero.
    static StatsData ResolveFields(const StatsData& a, const StatsData& b, ResolveMode resolveMode);

    bool operator==(const StatsData&) const = default;

    int64_t m_score = 0;
    int m_clearCount = 0;
    int m_cascadeCount = 0;
    int m_wordsSpelled = 0;
    std::optional<std::string> m_bestWord;
    int64_t m_bestWordScore = 0;
    int64_t m_rarestWordScore = 0;
    std::string m_rarestWord;
    std::string m_longestWord;
    int m_rareLetters = 0;
};

} // namespace glyph
