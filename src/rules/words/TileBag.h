// What goes into a bag of tiles, and what makes a shuffle or a hand acceptable.
#pragma once

#include "rules/words/Tile.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace glyph {

// What the active player adds to the bag.
struct BagRecipe {
    // The level of the rare-letters upgrade; 0 for a single player who has a SIMPLE character.
    int m_rareLetterLevel = 0;
    // A RARE_LETTER character brings four times as many.
    bool m_hasRareLetterCharacter = false;
};

// In the fixed order that a seed's shuffle starts from.
std::vector<Tile> GetUnshuffledTiles(const BagRecipe& recipe);

// No long run of vowels, or of consonants.
bool GetIsDeckShuffledWell(std::span<const Tile> tiles);

// The position of the first new letter that would be a fourth copy, or leave a row of more than five short of vowels or
// of consonants. None when the tile list is valid.
std::optional<int> FindInvalidTile(std::string_view rowLetters, std::string_view newLetters);

} // namespace glyph
