// What a card says about its score, which perks and special kinds of card change.
#pragma once

#include "rules/words/StateWord.h"
#include "rules/words/Tile.h"

namespace glyph {

struct GamePlayer;

// Rich text. A star marks a letter that the player's character or one of their missions is after.
std::string GetCardScoreText(const Tile& tile, CardType cardType, const GamePlayer& player, bool hasRareLetterMission);

} // namespace glyph
