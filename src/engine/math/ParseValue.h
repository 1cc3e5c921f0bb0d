// Reads the values that templates, clips and scripts write as text. A class takes part by having a static Parse.
#pragma once

#include "core/Enum.h"
#include "core/Strings.h"
#include "engine/math/Vec.h"

#include <initializer_list>

namespace glyph {

// Throws std::invalid_argument, as all of these do at a text they cannot read.
[[noreturn]] void RefuseValue(std::string_view text, std::string_view expected);

// Numbers with spaces between them, as many as one of the counts.
std::vector<float> ParseFloats(std::string_view text, std::initializer_list<size_t> counts);

// The member may be written in lower case with hyphens: "top-left" is TOP_LEFT.
int ParseEnumValue(std::string_view text, const EnumTable& table);

template <class T>
T ParseValue(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (text != "true" && text != "false")
            RefuseValue(text, "true or false");
        return text == "true";
    } else if constexpr (std::is_arithmetic_v<T>) {
        const auto number = ParseNumber<T>(Trim(text));
        if (!number)
            RefuseValue(text, std::is_integral_v<T> ? "a whole number" : "a number");
        return *number;
    } else if constexpr (NamedEnum<T>) {
        return static_cast<T>(ParseEnumValue(text, EnumTable::Of<T>()));
    } else if constexpr (std::is_same_v<T, Vec2>) {
        const auto numbers = ParseFloats(text, {1, 2});
        return {numbers.front(), numbers.back()};
    } else if constexpr (std::is_same_v<T, Vec4>) {
        const auto numbers = ParseFloats(text, {4});
        return {numbers[0], numbers[1], numbers[2], numbers[3]};
    } else if constexpr (requires { T::Parse(text); }) {
        return T::Parse(text);
    } else if constexpr (requires(T optional) { optional.has_value(); }) {
        return text == "none" ? T() : T(ParseValue<typename T::value_type>(text));
    } else {
        T list;
        for (const auto item : Split(text, ','))
            list.push_back(ParseValue<typename T::value_type>(item));
        return list;
    }
}

} // namespace glyph
