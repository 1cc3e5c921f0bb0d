// What a run of cards scores as a word.
#pragma once

#include <cstdint>
#include <string>

namespace glyph {

class CardList;
struct GamePlayer;
struct Match;

// By the cards' own values, which a swap may have set apart from their letters'.
int64_t GetWordScore(const CardList& cardList);

// With the player's perks. A match, when given, is told the two shares.
int64_t GetWordScore(const CardList& cardList, const GamePlayer* gamePlayer, Match* match = nullptr);

// The same as a text for the player.
std::string GetScoreBonusString(const GamePlayer& gamePlayer, const CardList& cards);

} // namespace glyph
