// Finds the words that a row of letters spells where it lies.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace glyph {

// Says whether a word must not count.
using OnMatchComplete = std::function<bool(std::string_view word)>;

// The positions of a word's first and last letters.
struct WordRange {
    int GetLength() const { return max - min + 1; }
    bool GetContains(WordRange other) const { return min <= other.min && other.max <= max; }
    bool operator==(const WordRange&) const = default;

    int min = 0;
    int max = 0;
};

// A word inside a longer one is not a match of its own; words that merely overlap each count.
std::vector<WordRange> FindWordRanges(std::string_view letters, const OnMatchComplete& exclusionTest = {});

} // namespace glyph
