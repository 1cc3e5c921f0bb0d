// Picks the definition to show from a dictionary's answer, which lists either senses or entries with meanings.
#pragma once

#include "core/Json.h"

#include <optional>

namespace glyph {

// Each is ready for a label: nothing from the answer is read as markup.
struct Definition {
    std::string m_word;
    std::string m_partOfSpeech;
    std::string m_text;
    std::string m_example;
    std::string m_source;
};

// Good senses, then those without a text, then obsolete and rare ones. Offensive senses are left out.
Json::Array FilterAndSortEntries(const Json& answer);

// None when the answer holds nothing fit to show, or is no answer at all.
std::optional<Definition> ReadDefinition(std::string_view answer);

} // namespace glyph
