// A word with its score: one that was spelled, or one that could be.
#pragma once

#include "core/RecordFwd.h"

#include <cstdint>
#include <string>

namespace glyph {

struct Word {
    static void Describe(RecordTable<Word>& table);

    bool operator==(const Word&) const = default;

    std::string m_text;
    int64_t m_score = 0;
};

} // namespace glyph
