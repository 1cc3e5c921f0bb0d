// The arithmetic of letters: what each is worth, and what a word scores before any perk.
#pragma once

#include <cstdint>
#include <string_view>

namespace glyph {

constexpr int LETTER_COUNT = 26;

constexpr bool GetIsLetter(char character) {
    return character >= 'A' && character <= 'Z';
}

// Anything but one upper-case letter is worth 1.
int GetTileScore(char letter);
int GetTileScore(std::string_view value);

// The letters worth 8 or more.
bool GetIsRareLetter(char letter);

// Y is not one.
bool GetIsVowel(char letter);

// 0 below three letters; then 1, 2, 4 and so on up to 512 at twelve, and 512 more for each letter after that.
int64_t GetWordLengthMultiplier(int wordLength);

int64_t GetWordScore(std::string_view word);

} // namespace glyph
