// The compact form of a row of cards: one 16-bit unit a card, with its letter in bits 0 to 11 and its kind above.
#pragma once

#include "core/Enum.h"
#include "core/JsonCodec.h"
#include "core/Utf8.h"

#include <string>
#include <string_view>

namespace glyph {

NAMED_ENUM(CardType, NORMAL, HEART, GLITCH, DISABLED, MAX);

using StateWord = std::u16string;

// What a disabled card reads as in a plain word.
constexpr char DISABLED_LETTER = ' ';
constexpr int CARD_TYPE_SHIFT = 12;

constexpr char16_t AddCardType(char16_t unit, CardType type) {
    return static_cast<char16_t>(unit | static_cast<unsigned>(type) << CARD_TYPE_SHIFT);
}

constexpr char16_t UnmaskChar(char16_t unit) {
    return unit & ((1 << CARD_TYPE_SHIFT) - 1);
}

struct CardFace {
    char16_t m_letter;
    CardType m_type;
};

constexpr CardFace ExtractCardType(char16_t unit) {
    return {UnmaskChar(unit), static_cast<CardType>(unit >> CARD_TYPE_SHIFT)};
}

// A picture of the unit's bits for the log, highest first.
std::string CharToMask(char16_t unit);

template <>
struct JsonCodec<StateWord> {
    static Json Write(const StateWord& word, JsonForm) { return ToUtf8(word); }
    static void Read(const Json& json, StateWord& word, JsonForm) { word = ToUtf16(json.AsString()); }
};

} // namespace glyph
