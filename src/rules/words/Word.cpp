/*
 * Lists the two fields by which a word is kept as a record.
 */
#include "rules/words/Word.h"

#include "core/Record.h"

namespace glyph {

void Word::Describe(RecordTable<Word>& table) {
    table.Field("m_text", &Word::m_text).Field("m_score", &Word::m_score);
}

} // namespace glyph
