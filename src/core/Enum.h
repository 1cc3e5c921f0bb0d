// Enumerations that know their members' names, for documents, templates and messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Declares an enum class at namespace scope: NAMED_ENUM(Side, LEFT, RIGHT = 4). Values must be decimal literals.
#define NAMED_ENUM(Name, ...)                                                                                          \
    enum class Name { __VA_ARGS__ };                                                                                   \
    [[maybe_unused]] constexpr std::string_view GetEnumDeclaration(Name) {                                             \
        return #__VA_ARGS__;                                                                                           \
    }                                                                                                                  \
    static_assert(true)

namespace glyph {

template <class E>
concept NamedEnum = requires(E value) {
    GetEnumDeclaration(value);
};

class EnumTable {
public:
    struct Member {
        std::string_view m_name;
        int m_value;
    };

    template <NamedEnum E>
    static const EnumTable& Of() {
        static const EnumTable table(GetEnumDeclaration(E{}));
        return table;
    }

    std::string GetName(int value) const;
    std::optional<int> Find(std::string_view name) const;
    const std::vector<Member>& GetMembers() const { return m_members; }

private:
    explicit EnumTable(std::string_view declaration);

    std::vector<Member> m_members;
};

// The member's name, or its number when it has none.
template <NamedEnum E>
std::string ToString(E value) {
    return EnumTable::Of<E>().GetName(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    const auto value = EnumTable::Of<E>().Find(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// Every member in declaration order, less the MAX that closes the list.
template <NamedEnum E>
std::vector<E> GetEnumValues() {
    std::vector<E> values;
    for (const auto& member : EnumTable::Of<E>().GetMembers()) {
        if (member.m_name != "MAX")
            values.push_back(static_cast<E>(member.m_value));
    }
    return values;
}

} // namespace glyph
