/*
 * Builds the letters of a bag and judges shuffles and hands. GetUnshuffledTiles joins the common
 * letters with the rare set of the recipe's level. The two checks only report, leaving it to the
 * caller to shuffle again or to swap the tile named.
 */
#include "rules/words/TileBag.h"

#include "rules/words/Letters.h"

#include <algorithm>
#include <array>

namespace glyph {
namespace {

constexpr std::string_view COMMON_LETTERS = "EEEEEEEEEAAAAAAIIIIOOOONNNNNNRRRRRRTTTTTTLLLLSSSSUUUUDDDDGGGBBCCMMPP";

// By upgrade level.
constexpr std::array<std::string_view, 6> RARE_LETTERS = {
    "",
    "FFHHEAIO",
    "FFHHEAIOVVWWEAIO",
    "FFHHEAIOVVWWEAIOYYKEAU",
    "FFHHEAIOVVWWEAIOYYKEAUJZEAIOU",
    "FFHHEAIOVVWWEAIOYYKEAUJZQXEAIOU",
};
constexpr int RARE_LETTER_CHARACTER_COPIES = 4;

constexpr int LONGEST_RUN = 6;
constexpr int MOST_COPIES_IN_A_ROW = 3;
constexpr size_t LONGEST_UNBALANCED_ROW = 5;
constexpr int FEWEST_OF_A_KIND = 2;

} // namespace

std::vector<Tile> GetUnshuffledTiles(const BagRecipe& recipe) {
    // A level outside the table takes its nearest end.
    const int level = std::clamp<int>(recipe.m_rareLetterLevel, 0, RARE_LETTERS.size() - 1);
    std::string letters(COMMON_LETTERS);
    for (int copies = recipe.m_hasRareLetterCharacter ? RARE_LETTER_CHARACTER_COPIES : 1; copies > 0; --copies)
        letters += RARE_LETTERS[level];
    return GetTilesFromText(letters);
}

bool GetIsDeckShuffledWell(std::span<const Tile> tiles) {
    int vowels = 0;
    int consonants = 0;
    for (const Tile& tile : tiles) {
        const bool vowel = GetIsVowel(tile.GetLetter());
        vowels = vowel ? vowels + 1 : 0;
        consonants = vowel ? 0 : consonants + 1;
        // Six in a row pass; a seventh fails.
        if (vowels > LONGEST_RUN || consonants > LONGEST_RUN)
            return false;
    }
    return true;
}

std::optional<int> FindInvalidTile(std::string_view rowLetters, std::string_view newLetters) {
    const int newCount = static_cast<int>(newLetters.size());
    std::string row(rowLetters);
    for (int i = 0; i < newCount; ++i) {
        if (std::ranges::count(row, newLetters[i]) >= MOST_COPIES_IN_A_ROW)
            return i;
        // Copies among the new letters count too: a row of SS with new letters SS fails at 1.
        row += newLetters[i];
    }
    if (row.size() <= LONGEST_UNBALANCED_ROW)
        return std::nullopt;

    // A disabled card counts as a consonant.
    const auto vowels = std::ranges::count_if(row, GetIsVowel);
    const auto consonants = std::ssize(row) - vowels;
    for (int i = 0; i < newCount; ++i) {
        // A letter is blamed only when the other kind is short. AEI with OUT has one consonant, so
        // the O at 0 is returned; AEIOU with T passes, since swapping the T for a vowel would not
        // help.
        if ((GetIsVowel(newLetters[i]) ? consonants : vowels) < FEWEST_OF_A_KIND)
            return i;
    }
    return std::nullopt;
}

} // namespace glyph
