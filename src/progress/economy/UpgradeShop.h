// What the shop sells to this player now, for how much, and what it suggests.
#pragma once

#include "progress/content/UpgradeTable.h"
#include "progress/economy/Wallet.h"

namespace glyph {

class UpgradeShop {
public:
    UpgradeShop(Wallet& wallet, AnalyticsManager& analytics, const UpgradeTable& table = UpgradeTable::Get());

    // The price of the next level: -1 at the last level, and 0 for what is not sold.
    int GetUpgradeCost(UpgradeType upgradeType) const;
    // Also true for what is not sold.
    bool GetIsMaxUpgraded(UpgradeType upgradeType) const;
    // Whether the next level can be bought now. A character needs the CHARACTERS upgrade first.
    bool GetCanUpgrade(UpgradeType upgradeType) const;
    // Pays for the next level and saves. False, with nothing changed, when it cannot be bought.
    bool BuyUpgrade(UpgradeType upgradeType);

    // How many upgrades can be bought now, in one category or in all.
    int GetNotificationCount(std::optional<UpgradeCategory> category = {}) const;
    bool GetHasUpgradeAvailable() const { return GetNotificationCount() > 0; }
    bool GetHasAnyRemainingUpgrades() const;
    // The best thing to buy now for a player of that mode, which may be ANY. Null when nothing can be bought.
    const UpgradeContainer* GetAvailableUpgrade(GameMode gameMode, std::optional<UpgradeCategory> category = {}) const;

    // What the next level adds, as rich text.
    std::string GetUpgradePowerText(UpgradeType upgradeType) const;
    int GetMaxCoins() const;

    bool GetShouldPlayTutorial() const;
    // Tops the balance up to the price of the tutorial's purchase, and says by how much.
    int GrantTutorialCoins();

    // Puts the character in a slot and saves. One that is in the other slot changes places instead.
    void EquipCharacter(CharacterType characterType, GameMode gameMode, int index);

private:
    // What every upgrade's next level is weighed against, read once for a pass over the table.
    struct Means {
        int m_coins = 0;
        int m_charactersLevel = 0;
    };
    Means GetMeans() const;
    bool GetCanUpgrade(const UpgradeContainer& upgrade, const Means& means) const;
    bool GetIsOffered(const UpgradeContainer& upgrade, std::optional<UpgradeCategory> category,
                      const Means& means) const;

    Wallet& m_wallet;
    AnalyticsManager& m_analytics;
    const UpgradeTable& m_table;
};

} // namespace glyph
