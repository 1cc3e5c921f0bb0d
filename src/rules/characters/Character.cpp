/*
 * Gives characters their internal names and icons, and lists the fields that make up their record.
 * Both lookups go through one table indexed by the character's type, so its rows must keep the
 * order of the enum.
 */
#include "rules/characters/Character.h"

#include "core/Record.h"

#include <array>

namespace glyph {
namespace {

const KnownPlainType<Character> KNOWN("Character");

// A row that gives only a name leaves the icon empty. The views point to literals, so they stay
// valid while the program runs.
struct Identity {
    std::string_view m_internalName;
    std::string_view m_icon;
};

// By CharacterType.
constexpr std::array<Identity, static_cast<size_t>(CharacterType::MAX)> IDENTITIES{{
    {"Boardy"},
    {"Simple Simon"},
    {"Lover", "<sprite=11>"},
    {"Xzavier", "<sprite=2>"},
    {"Teddy"},
    {"Rosie"},
    {"Unicorn", "<sprite=13>"},
    {"Gemini", "<sprite=13>"},
    {"Pavona"},
    {"Glitch", "<sprite=12>"},
}};

// A type outside the table, MAX included, gets an empty name and icon. The cast to an unsigned
// type turns a negative value into a huge one, which the same test catches.
Identity GetIdentity(CharacterType characterType) {
    const auto index = static_cast<size_t>(characterType);
    return index < IDENTITIES.size() ? IDENTITIES[index] : Identity{};
}

} // namespace

void Character::Describe(RecordTable<Character>& table) {
    table.Field("level", &Character::m_level).Field("characterType", &Character::m_characterType);
}

std::string_view Character::GetCharacterInternalName(CharacterType characterType) {
    return GetIdentity(characterType).m_internalName;
}

std::string_view Character::GetIcon() const {
    return GetIdentity(m_characterType).m_icon;
}

} // namespace glyph
