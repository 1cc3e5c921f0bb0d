// Rich text. The tags are:
//
//     <color=#RRGGBB[AA]> or a theme name   <size=12> or <size=80%>   <mspace=0.8em>   <i>   <u> or <u color=...>
//     <link="id">   <style=NAME> and <sprite=N>, both from config/text.json   <lt>, which is a plain "<"
//
// Anything else between angle brackets is shown as written. A closing tag ends the latest opening of its own kind, and
// one that has none is dropped.
#pragma once

#include "engine/math/Colour.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

struct Sprite;

// Makes outside text, such as a name or a server's message, show exactly as it is.
std::string EscapeMarkup(std::string_view text);

// A style has a colour for each kind of ground, so that one text reads both on paper and on the night.
struct TextColour {
    Colour m_onDark;
    Colour m_onLight;
};

struct TextFormat {
    // None leaves the label's own.
    std::optional<TextColour> m_colour;
    std::optional<float> m_size;
    float m_scale = 1;
    // The width of every character in ems, or 0 for its own.
    float m_monospace = 0;
    bool m_italic = false;
    bool m_underline = false;
    std::optional<Colour> m_underlineColour;
    // A position in the text's links, or -1.
    int m_link = -1;
    const Sprite* m_sprite = nullptr;
};

struct RichText {
    // The one character that an inline sprite counts as.
    static constexpr char32_t SPRITE_CHARACTER = 0xFFFC;

    // Takes any bytes. A tab becomes a space, and other control characters but the line feed are dropped.
    static RichText Parse(std::string_view markup, bool readTags = true);

    const TextFormat& GetFormat(size_t character) const { return m_formats[m_formatIndices[character]]; }

    std::u32string m_characters;
    // One for each character.
    std::vector<int> m_formatIndices;
    std::vector<TextFormat> m_formats;
    std::vector<std::string> m_links;
};

} // namespace glyph
