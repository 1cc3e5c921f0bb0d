// Between UTF-8 and characters.
#pragma once

#include <string>
#include <string_view>

namespace glyph {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Takes the first character off a text that is not empty. A byte that starts no sound sequence is taken alone, and
// gives REPLACEMENT_CHARACTER.
char32_t TakeCharacter(std::string_view& text);

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);

// The same for 16-bit units, in which a character beyond the first plane takes two.
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view units);

} // namespace glyph
