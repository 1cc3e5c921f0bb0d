/*
 * Names the fields of a line-up's record, with each key spelled like the member that it stands
 * for.
 */
#include "rules/records/MatchCombo.h"

#include "core/Record.h"

namespace glyph {

void MatchCombo::Describe(RecordTable<MatchCombo>& table) {
    table.Field("m_statsData", &MatchCombo::m_statsData)
        .Field("m_text", &MatchCombo::m_text)
        .Field("m_firstWord", &MatchCombo::m_firstWord)
        .Field("m_sourceCount", &MatchCombo::m_sourceCount);
}

} // namespace glyph
