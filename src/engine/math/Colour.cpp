/*
 * Reads colours from hex digits or theme names and writes them back as hex. Parse peels off an
 * opacity, then tries hex, then the theme, whose own entries go through ParseHex and so cannot
 * name one another.
 */
#include "engine/math/Colour.h"

#include "core/Record.h"
#include "engine/math/ParseValue.h"

namespace glyph {
namespace {

Colour ParseHex(std::string_view text) {
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    if ((text.size() != 7 && text.size() != 9) || std::from_chars(text.data() + 1, end, bits, 16).ptr != end)
        RefuseValue(text, "a colour");
    // Six digits get a full alpha: #FF8000 becomes FF8000FF.
    if (text.size() == 7)
        bits = bits << 8 | 0xFF;
    return Colour::FromVec4(Vec4(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF) / 255.0f);
}

} // namespace

const Colour::Theme& Colour::GetTheme() {
    // Loaded on first use and kept for the rest of the run.
    static const Theme THEME = [] {
        Theme theme;
        for (const auto& [name, hex] : LoadTable<std::map<std::string, std::string>>("config/theme.json"))
            theme.emplace(name, ParseHex(hex));
        return theme;
    }();
    return THEME;
}

std::string Colour::ToHex() const {
    // Adding a half before the cut to whole numbers rounds to the nearest: 0.5 gives 128.
    const glm::ivec4 bytes(glm::clamp(ToVec4(), 0.0f, 1.0f) * 255.0f + 0.5f);
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b, bytes.a);
}

Colour Colour::Parse(std::string_view text) {
    // The opacity multiplies any alpha the colour already has: 0.5 with "/0.5" gives 0.25.
    if (const auto slash = text.rfind('/'); slash != std::string_view::npos)
        return Parse(text.substr(0, slash)) * Colour().WithAlpha(ParseValue<float>(text.substr(slash + 1)));
    if (text.starts_with('#'))
        return ParseHex(text);

    const auto entry = GetTheme().find(text);
    if (entry == GetTheme().end())
        RefuseValue(text, "a colour of the theme");
    return entry->second;
}

} // namespace glyph
