/*
 * Converts between UTF-8, whole characters and UTF-16, with characters as the middle form: ToUtf16
 * decodes first, and ToUtf8 ends by encoding. Unsound input does not stop a conversion but turns
 * into REPLACEMENT_CHARACTER.
 */
#include "core/Utf8.h"

#include <bit>

namespace glyph {
namespace {

// By the length of the sequence, the least character that needs it.
constexpr char32_t FIRST_OF_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};

constexpr char32_t SECOND_PLANE = 0x10000;
constexpr char16_t HIGH_SURROGATE = 0xD800;
constexpr char16_t LOW_SURROGATE = 0xDC00;
constexpr char16_t SURROGATE_BITS = 0x3FF;

bool GetIsScalar(char32_t character) {
    return character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
}

} // namespace

char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the sequence's length: 0xE2 is 11100010, so three bytes. None
    // means ASCII, and a single one marks a continuation byte, which cannot start a character.
    const size_t length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4 || text.size() < length - 1)
        return REPLACEMENT_CHARACTER;

    // Keeps the lead's payload bits. For E2 82 AC that is 2, and the loop shifts in 0x02 and 0x2C
    // to reach 0x20AC.
    char32_t character = lead & (0x7F >> length);
    for (const char byte : text.substr(0, length - 1)) {
        if ((byte & 0xC0) != 0x80)
            return REPLACEMENT_CHARACTER;
        character = character << 6 | (byte & 0x3F);
    }
    // Refuses a character spelled with more bytes than it needs, such as C0 80 for zero, as well
    // as surrogates.
    if (character < FIRST_OF_LENGTH[length] || !GetIsScalar(character))
        return REPLACEMENT_CHARACTER;
    // The tail is taken only on success; after a failure its bytes are read again as possible
    // starts.
    text.remove_prefix(length - 1);
    return character;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty())
        characters += TakeCharacter(text);
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (char32_t character : characters) {
        if (!GetIsScalar(character))
            character = REPLACEMENT_CHARACTER;
        int tail = 0;
        while (tail < 3 && character >= FIRST_OF_LENGTH[tail + 2])
            ++tail;
        // The cast keeps the low byte: with two tail bytes, 0xFF80 >> 2 is 0x3FE0, which leaves
        // the marker 0xE0.
        text += static_cast<char>((tail > 0 ? 0xFF80 >> tail : 0) | character >> 6 * tail);
        while (tail-- > 0)
            text += static_cast<char>(0x80 | (character >> 6 * tail & 0x3F));
    }
    return text;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t character : DecodeUtf8(text)) {
        if (character < SECOND_PLANE) {
            units += static_cast<char16_t>(character);
        } else {
            // 0x1F600 less 0x10000 is 0xF600, which gives the units D83D and DE00.
            units += static_cast<char16_t>(HIGH_SURROGATE + ((character - SECOND_PLANE) >> 10));
            units += static_cast<char16_t>(LOW_SURROGATE + (character & SURROGATE_BITS));
        }
    }
    return units;
}

std::string ToUtf8(std::u16string_view units) {
    std::u32string characters;
    for (const char16_t unit : units) {
        const bool endsPair = (unit & ~SURROGATE_BITS) == LOW_SURROGATE && !characters.empty() &&
                              (characters.back() & ~SURROGATE_BITS) == HIGH_SURROGATE;
        // A surrogate without its partner stays in the list as it is, and EncodeUtf8 replaces it.
        if (endsPair)
            characters.back() = SECOND_PLANE + ((characters.back() & SURROGATE_BITS) << 10 | (unit & SURROGATE_BITS));
        else
            characters += unit;
    }
    return EncodeUtf8(characters);
}

} // namespace glyph
