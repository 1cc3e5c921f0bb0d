// The upgrades and characters that the shop sells, from config/upgrades.json.
#pragma once

#include "rules/records/PlayerEntry.h"

#include <vector>

namespace glyph {

// Each has a tab of the shop.
enum class UpgradeCategory { UPGRADE, CHARACTER };

struct UpgradeContainer {
    static void Describe(RecordTable<UpgradeContainer>& table);

    UpgradeCategory GetCategory() const;
    CharacterType GetCharacterType() const { return UpgradeTypeToCharacterType(m_upgradeType); }
    int GetMaxLevel() const { return static_cast<int>(m_levelPrices.size()); }
    // The price of going on from that level, or -1 when there is no level after it.
    int GetUpgradeCost(int level) const;

    UpgradeType m_upgradeType = UpgradeType::MAX;
    std::string m_title;
    std::string m_description;
    std::vector<int> m_levelPrices;
    // A sprite (a character has none, and is shown by its face), and a colour of the theme.
    std::string m_icon;
    std::string m_color;
    // What the first purchase offers to show, if anything: a tutorial game, or the screen of that ScreenType.
    std::string m_tutorialObject;
    std::string m_tutorialScreen;
};

struct UpgradeTable {
    static void Describe(RecordTable<UpgradeTable>& table);
    // Read on first use. Throws AssetError.
    static const UpgradeTable& Get();

    // Both give null for what is not sold.
    const UpgradeContainer* GetUpgrade(UpgradeType upgradeType) const;
    const UpgradeContainer* GetCharacterContainer(CharacterType characterType) const;
    // The first in the table that the profile has equipped, or else the default one.
    const UpgradeContainer* GetEquippedCharacter(const PlayerEntry& player) const;
    // 0 for what is not sold.
    int GetMaxUpgradeLevel(UpgradeType upgradeType) const;
    // The cap that the results show beside a game's coins, at that level of MAX_COINS.
    int GetMaxCoins(int level) const;

    // In the order of the shop's tiles.
    std::vector<UpgradeContainer> m_upgradeContainers;
    std::vector<int> m_maxCoinTiers;
};

} // namespace glyph
