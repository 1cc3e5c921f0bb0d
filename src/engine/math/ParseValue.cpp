/*
 * Reads lists of numbers and enum members from text, and throws with a message that quotes the
 * text and says what was expected.
 */
#include "engine/math/ParseValue.h"

#include <fmt/format.h>

#include <stdexcept>

namespace glyph {

void RefuseValue(std::string_view text, std::string_view expected) {
    throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, expected));
}

std::vector<float> ParseFloats(std::string_view text, std::initializer_list<size_t> counts) {
    std::vector<float> numbers;
    for (const auto word : Split(text))
        numbers.push_back(ParseValue<float>(word));
    // Where 1 or 2 numbers are allowed, three are refused as not "1 or 2 numbers".
    if (std::ranges::find(counts, numbers.size()) == counts.end())
        RefuseValue(text, fmt::format("{} numbers", fmt::join(counts, " or ")));
    return numbers;
}

int ParseEnumValue(std::string_view text, const EnumTable& table) {
    std::string name = ToUpper(text);
    std::ranges::replace(name, '-', '_');
    if (const auto value = table.Find(name))
        return *value;

    // Reached when no member matches; the names go into the message. RefuseValue does not return,
    // so no value has to follow it.
    std::vector<std::string_view> names;
    for (const auto& member : table.GetMembers())
        names.push_back(member.m_name);
    RefuseValue(text, fmt::format("one of {}", fmt::join(names, ", ")));
}

} // namespace glyph
