// A letter and what it is worth: what the bag holds and a card shows.
#pragma once

#include "core/RecordFwd.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

struct Tile {
    static void Describe(RecordTable<Tile>& table);

    Tile() = default;
    // With the letter's usual value.
    explicit Tile(char letter);
    explicit Tile(std::string value);
    Tile(std::string value, int score);

    char GetLetter() const { return m_value[0]; }
    bool operator==(const Tile&) const = default;

    // One character. A document with anything else is refused, since words are matched to cards by position.
    std::string m_value;
    int m_score = 0;
};

// One tile for each character, in order.
std::vector<Tile> GetTilesFromText(std::string_view text);
std::string GetTextFromTiles(std::span<const Tile> tiles);

} // namespace glyph
