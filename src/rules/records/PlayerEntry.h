// A player's public profile and progress. It is saved, merged between devices, and travels with every online game.
#pragma once

#include "rules/records/Cosmetic.h"
#include "rules/records/StatContainer.h"
#include "rules/records/UpgradeData.h"

namespace glyph {

constexpr std::string_view UNKNOWN_PLAYER_NAME = "Matchmade Player";

struct PlayerEntry {
    PlayerEntry() = default;
    PlayerEntry(std::string userID, std::string displayName, bool privacyConsent = false);

    static void Describe(RecordTable<PlayerEntry>& table);

    // The name that others may see: a stranger's is shown only with their consent.
    std::string GetDisplayName() const;
    std::string ForceGetDisplayName() const;

    void SetCosmetic(const Cosmetic& cosmetic);
    // The card look or the background that is worn.
    const Cosmetic& GetCosmetic(CosmeticCategory category) const;
    bool GetIsCosmeticEquipped(const Cosmetic& cosmetic) const;
    // A radiant background follows the colour of the score texts.
    int GetBackgroundPaletteIndex(int scoreColourIndex) const;
    bool GetIsCharacterEquipped(CharacterType characterType) const;

    std::string m_displayName;
    std::string m_userID;
    bool m_isFriend = false;
    UpgradeData m_upgradeData;
    std::optional<std::string> m_lastLoginTime;
    std::optional<StatContainer> m_stats;
    int m_level = 1;
    float m_xp = 0;
    bool m_privacyConsent = false;
    PlayerCosmetic m_cosmetics = GetDefaultCosmetic();
    BackgroundCosmetic m_background = GetDefaultBackground();
    std::vector<Character> m_characters;
};

} // namespace glyph
