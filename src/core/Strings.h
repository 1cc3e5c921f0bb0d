// Taking texts apart. Texts are UTF-8 throughout the program.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

std::string_view Trim(std::string_view text);

// The trimmed pieces between separators, less the empty ones. A space as separator stands for any white space.
std::vector<std::string_view> Split(std::string_view text, char separator = ' ');

// Only A to Z change case.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// None unless the whole text is one number that fits.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

} // namespace glyph
