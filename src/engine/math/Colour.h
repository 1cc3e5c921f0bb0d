// A colour in sRGB with straight alpha, each channel from 0 to 1.
#pragma once

#include "engine/math/Vec.h"

#include <map>
#include <string>
#include <string_view>

namespace glyph {

struct Colour {
    using Theme = std::map<std::string, Colour, std::less<>>;

    static const Theme& GetTheme();
    // "#RRGGBB", "#RRGGBBAA" or a name from config/theme.json, with an optional opacity: "sun", "night/0.6".
    static Colour Parse(std::string_view text);
    static Colour FromVec4(Vec4 channels) { return {channels.x, channels.y, channels.z, channels.w}; }

    Vec4 ToVec4() const { return {r, g, b, a}; }
    // "RRGGBBAA".
    std::string ToHex() const;
    Colour WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Colour operator*(const Colour& tint) const { return FromVec4(ToVec4() * tint.ToVec4()); }
    bool operator==(const Colour&) const = default;

    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

inline Colour Lerp(const Colour& from, const Colour& to, float t) {
    return Colour::FromVec4(Lerp(from.ToVec4(), to.ToVec4(), t));
}

} // namespace glyph
