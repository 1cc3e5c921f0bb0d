/*
 * Decides which name of a player may be shown, and keeps track of the cosmetics and characters
 * they have equipped. One card look and one background are worn at a time, each in its own member,
 * and the cosmetic's type or category picks between them. Equipping replaces the old one by copy.
 */
#include "rules/records/PlayerEntry.h"

#include "core/Record.h"
#include "core/TextFunctions.h"

namespace glyph {
namespace {

const KnownPlainType<PlayerEntry> KNOWN("PlayerEntry");

} // namespace

// The id comes first here, though the name is declared first. Both are strings, so swapped
// arguments would still compile.
PlayerEntry::PlayerEntry(std::string userID, std::string displayName, bool privacyConsent)
    : m_displayName(std::move(displayName)), m_userID(std::move(userID)), m_privacyConsent(privacyConsent) {}

void PlayerEntry::Describe(RecordTable<PlayerEntry>& table) {
    table.Field("displayName", &PlayerEntry::m_displayName)
        .Field("uid", &PlayerEntry::m_userID)
        .Field("isFriend", &PlayerEntry::m_isFriend)
        .Field("upgradeData", &PlayerEntry::m_upgradeData)
        .Field("lastLoginTime", &PlayerEntry::m_lastLoginTime)
        .Field("playerStats", &PlayerEntry::m_stats)
        .Field("level", &PlayerEntry::m_level)
        .Field("xp", &PlayerEntry::m_xp)
        .Field("privacyConsent", &PlayerEntry::m_privacyConsent)
        .Field("cosmetics", &PlayerEntry::m_cosmetics)
        .Field("background", &PlayerEntry::m_background)
        .Field("characters", &PlayerEntry::m_characters);
}

// A friend's name is shown even without consent. ForceGetDisplayName skips that check, and
// replaces only a blank name.
std::string PlayerEntry::GetDisplayName() const {
    return m_privacyConsent || m_isFriend ? ForceGetDisplayName() : std::string(UNKNOWN_PLAYER_NAME);
}

std::string PlayerEntry::ForceGetDisplayName() const {
    return GetIsBlank(m_displayName) ? std::string(UNKNOWN_PLAYER_NAME) : m_displayName;
}

void PlayerEntry::SetCosmetic(const Cosmetic& cosmetic) {
    // The object's real type decides, not its category. A cosmetic of neither type changes
    // nothing.
    if (const auto* look = dynamic_cast<const PlayerCosmetic*>(&cosmetic))
        m_cosmetics = *look;
    else if (const auto* background = dynamic_cast<const BackgroundCosmetic*>(&cosmetic))
        m_background = *background;
}

// Every category other than CARD gives the background. The reference is to this entry's own
// member, so it must not outlive the entry.
const Cosmetic& PlayerEntry::GetCosmetic(CosmeticCategory category) const {
    if (category == CosmeticCategory::CARD)
        return m_cosmetics;
    return m_background;
}

bool PlayerEntry::GetIsCosmeticEquipped(const Cosmetic& cosmetic) const {
    // Compares with what is worn in the cosmetic's own category, so a card look is never held
    // against a background.
    return cosmetic.GetIsSame(GetCosmetic(cosmetic.GetCosmeticCategory()));
}

int PlayerEntry::GetBackgroundPaletteIndex(int scoreColourIndex) const {
    const bool isRadiant = m_background.m_effect == BackgroundEffectType::RADIANT;
    return isRadiant ? scoreColourIndex : m_background.GetColourPaletteIndex();
}

bool PlayerEntry::GetIsCharacterEquipped(CharacterType characterType) const {
    return std::ranges::find(m_characters, characterType, &Character::m_characterType) != m_characters.end();
}

} // namespace glyph
