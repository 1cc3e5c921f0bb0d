// Definitions, straight from WordNet's sorted files: a lookup is a few dozen short reads, and nothing is held in
// memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glyph {

struct WordSense {
    // The form that the dictionary lists: "goose" for GEESE.
    std::string m_word;
    std::string_view m_partOfSpeech;
    std::string m_definition;
    std::vector<std::string> m_examples;
};

// The commonest sense first, less names and slurs. Any thread may ask. Throws AssetError when the files are missing.
std::vector<WordSense> LookUpWord(std::string_view word);

} // namespace glyph
