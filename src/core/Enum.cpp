/*
 * Splits an enum's declaration text into names and values, which GetName and Find then search in
 * declaration order.
 */
#include "core/Enum.h"

#include "core/Strings.h"

#include <algorithm>

namespace glyph {

EnumTable::EnumTable(std::string_view declaration) {
    int next = 0;
    for (const auto entry : Split(declaration, ',')) {
        const auto sides = Split(entry, '=');
        // Counts as the language does: "LEFT, RIGHT = 4, UP" gives 0, 4 and 5.
        if (sides.size() > 1)
            next = ParseNumber<int>(sides[1]).value();
        m_members.push_back({sides.front(), next++});
    }
}

std::string EnumTable::GetName(int value) const {
    // When two members share a value, the first declared gives the name.
    const auto member = std::ranges::find(m_members, value, &Member::m_value);
    return member != m_members.end() ? std::string(member->m_name) : std::to_string(value);
}

std::optional<int> EnumTable::Find(std::string_view name) const {
    const auto member = std::ranges::find(m_members, name, &Member::m_name);
    return member != m_members.end() ? std::optional(member->m_value) : std::nullopt;
}

} // namespace glyph
