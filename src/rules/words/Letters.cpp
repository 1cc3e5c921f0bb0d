/*
 * Scores letters from one table, and words from the sum of their letters times a multiplier for
 * length. Anything but A to Z scores 1, so it is never rare but still adds to a word.
 */
#include "rules/words/Letters.h"

#include <algorithm>
#include <array>

namespace glyph {
namespace {

constexpr std::array<int, LETTER_COUNT> TILE_SCORES = {1, 3, 3, 2,  1, 8, 2, 8, 1, 16, 10, 1, 3,
                                                       1, 1, 3, 20, 1, 1, 1, 1, 8, 8,  16, 8, 20};
constexpr int LEAST_RARE_SCORE = 8;
constexpr int FIRST_SCORING_LENGTH = 3;
constexpr int LAST_DOUBLING_LENGTH = 12;

} // namespace

int GetTileScore(char letter) {
    return GetIsLetter(letter) ? TILE_SCORES[letter - 'A'] : 1;
}

int GetTileScore(std::string_view value) {
    return value.size() == 1 ? GetTileScore(value[0]) : 1;
}

bool GetIsRareLetter(char letter) {
    return GetTileScore(letter) >= LEAST_RARE_SCORE;
}

bool GetIsVowel(char letter) {
    return letter == 'A' || letter == 'E' || letter == 'I' || letter == 'O' || letter == 'U';
}

int64_t GetWordLengthMultiplier(int wordLength) {
    if (wordLength < FIRST_SCORING_LENGTH)
        return 0;
    const int doubled = std::min(wordLength, LAST_DOUBLING_LENGTH);
    // Five letters give (1 << 2) * 1 = 4; thirteen give 512 * 2 = 1024.
    return (int64_t{1} << (doubled - FIRST_SCORING_LENGTH)) * (wordLength - doubled + 1);
}

int64_t GetWordScore(std::string_view word) {
    int64_t sum = 0;
    for (const char letter : word)
        sum += GetTileScore(letter);
    // CATS is (3 + 1 + 1 + 1) * 2 = 12.
    return sum * GetWordLengthMultiplier(static_cast<int>(word.size()));
}

} // namespace glyph
