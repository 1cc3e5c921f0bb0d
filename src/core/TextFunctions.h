// Questions about texts, and ways to clean and join them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace glyph {

// Empty, or nothing but white space.
bool GetIsBlank(std::string_view text);

// Removes the rich-text tags and keeps what is between them.
std::string StripHTML(std::string_view text);

// Joins two parts of an address with exactly one slash.
std::string UrlCombine(std::string_view first, std::string_view second);

struct TextOverlap {
    std::string m_text;
    int m_startInFirst = 0;
    int m_startInSecond = 0;

    bool operator==(const TextOverlap&) const = default;
};

// The longest run that both texts hold, the earliest of equal ones. None when they share no character.
std::optional<TextOverlap> GetOverlappingString(std::string_view first, std::string_view second);

// How often each of A to Z occurs. Other characters are not counted.
std::array<int, 26> GetRepeatedCharacters(std::string_view text);

// Cancels the characters the texts have in common, pair by pair, and gives the longer remainder (b's on a tie).
std::string GetDifferenceOfStrings(std::string a, std::string b);

// Whether the text holds a backslash, a bar, or anything that is neither white space nor printable ASCII.
bool ContainsUncommonUnicodeCharacters(std::string_view text);

// Whether an id from outside is fit to be part of a file name: one or more of A-Z, a-z, 0-9, _ and -.
bool GetIsSafeID(std::string_view id);

} // namespace glyph
