/*
 * Makes tiles from letters or text and turns them back into text. Reading a record checks that
 * m_value holds one character; the string constructors leave that to their callers.
 */
#include "rules/words/Tile.h"

#include "core/Record.h"
#include "rules/words/Letters.h"

namespace glyph {

void Tile::Describe(RecordTable<Tile>& table) {
    table.Field("m_value", &Tile::m_value).Field("m_score", &Tile::m_score).AfterReading([](const Tile& tile) {
        if (tile.m_value.size() != 1)
            throw JsonError("a tile must hold one letter");
    });
}

Tile::Tile(char letter) : m_value(1, letter), m_score(GetTileScore(letter)) {}

// The score reads m_value, not the moved-from argument, so m_value must stay declared before
// m_score.
Tile::Tile(std::string value) : m_value(std::move(value)), m_score(GetTileScore(m_value)) {}

Tile::Tile(std::string value, int score) : m_value(std::move(value)), m_score(score) {}

std::vector<Tile> GetTilesFromText(std::string_view text) {
    return std::vector<Tile>(text.begin(), text.end());
}

std::string GetTextFromTiles(std::span<const Tile> tiles) {
    std::string text;
    for (const Tile& tile : tiles)
        text += tile.m_value;
    return text;
}

} // namespace glyph
