// One line-up of a board's letters that a solver played, and what it scored.
#pragma once

#include "rules/records/StatsData.h"
#include "rules/words/StateWord.h"

namespace glyph {

struct MatchCombo {
    static void Describe(RecordTable<MatchCombo>& table);
    bool operator==(const MatchCombo&) const = default;

    StatsData m_statsData;
    StateWord m_text;
    std::optional<std::string> m_firstWord;
    // How many of its matches scored.
    int m_sourceCount = 0;
};

} // namespace glyph
