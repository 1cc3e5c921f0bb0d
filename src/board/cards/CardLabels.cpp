/*
 * Picks the perk that fits the letter, and turns the card's kind and score into rich text.
 */
#include "board/cards/CardLabels.h"

#include "rules/records/GamePlayer.h"
#include "rules/words/Letters.h"

#include <fmt/format.h>

namespace glyph {

std::string GetCardScoreText(const Tile& tile, CardType cardType, const GamePlayer& player, bool hasRareLetterMission) {
    const bool isRare = GetIsRareLetter(tile.GetLetter());
    // Rarity is tested first, so a rare letter never gets the plural perk.
    const Character* perk = isRare                ? player.GetCharacter(CharacterType::RARE_LETTER)
                            : tile.m_value == "S" ? player.GetCharacter(CharacterType::PLURAL)
                                                  : nullptr;
    // Widened first, so that neither the sum nor the doubling overflows an int: 3 with a level of
    // 2 gives 5, or 10 for GLITCH.
    const int64_t score = int64_t{tile.m_score} + (perk ? perk->m_level : 0);
    switch (cardType) {
    case CardType::DISABLED:
        return "<sprite=10>";
    case CardType::GLITCH:
        return fmt::format("<sprite=12>{}", 2 * score);
    case CardType::HEART:
        return fmt::format("<sprite=11>{}", score);
    default:
        return fmt::format("{}{}", perk || (isRare && hasRareLetterMission) ? "<sprite=2>" : "", tile.m_score);
    }
}

} // namespace glyph
