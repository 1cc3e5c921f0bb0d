/*
 * Answers the shop's questions about upgrades from one table that is loaded once. A character is
 * an ordinary entry whose type passes GetIsCharacterUpgrade, so character lookups convert the
 * character type to an upgrade type and then share GetUpgrade. The lookups hand out pointers, and
 * null stands for an entry that the table lacks.
 */
#include "progress/content/UpgradeTable.h"

#include "core/Lists.h"
#include "core/Record.h"

namespace glyph {

void UpgradeContainer::Describe(RecordTable<UpgradeContainer>& table) {
    table.Field("m_upgradeType", &UpgradeContainer::m_upgradeType)
        .Field("m_title", &UpgradeContainer::m_title)
        .Field("m_description", &UpgradeContainer::m_description)
        .Field("m_levelPrices", &UpgradeContainer::m_levelPrices)
        .Field("m_icon", &UpgradeContainer::m_icon)
        .Field("m_color", &UpgradeContainer::m_color)
        .Field("m_tutorialObject", &UpgradeContainer::m_tutorialObject)
        .Field("m_tutorialScreen", &UpgradeContainer::m_tutorialScreen);
}

UpgradeCategory UpgradeContainer::GetCategory() const {
    return GetIsCharacterUpgrade(m_upgradeType) ? UpgradeCategory::CHARACTER : UpgradeCategory::UPGRADE;
}

int UpgradeContainer::GetUpgradeCost(int level) const {
    // The index is the level already owned: with prices 100 and 250, level 0 costs 100, level 1
    // costs 250, and level 2 is the maximum and gives -1. Test for -1 before charging.
    return GetInsideBounds(m_levelPrices, level) ? m_levelPrices[level] : -1;
}

void UpgradeTable::Describe(RecordTable<UpgradeTable>& table) {
    table.Field("m_upgradeContainers", &UpgradeTable::m_upgradeContainers)
        .Field("m_maxCoinTiers", &UpgradeTable::m_maxCoinTiers);
}

const UpgradeTable& UpgradeTable::Get() {
    // If loading throws, the static stays uninitialised, and the next call tries the file again.
    static const auto table = LoadTable<UpgradeTable>("config/upgrades.json");
    return table;
}

const UpgradeContainer* UpgradeTable::GetUpgrade(UpgradeType upgradeType) const {
    return FindBy(m_upgradeContainers, upgradeType, &UpgradeContainer::m_upgradeType);
}

const UpgradeContainer* UpgradeTable::GetCharacterContainer(CharacterType characterType) const {
    const UpgradeType upgradeType = CharacterTypeToUpgradeType(characterType);
    // The check keeps a character type that converts to some other kind of upgrade from finding
    // that upgrade's entry.
    return GetIsCharacterUpgrade(upgradeType) ? GetUpgrade(upgradeType) : nullptr;
}

const UpgradeContainer* UpgradeTable::GetEquippedCharacter(const PlayerEntry& player) const {
    for (const UpgradeContainer& upgrade : m_upgradeContainers) {
        if (GetIsCharacterUpgrade(upgrade.m_upgradeType) && player.GetIsCharacterEquipped(upgrade.GetCharacterType()))
            return &upgrade;
    }
    // This can still be null, when the table has no entry for NONE.
    return GetCharacterContainer(CharacterType::NONE);
}

int UpgradeTable::GetMaxUpgradeLevel(UpgradeType upgradeType) const {
    const UpgradeContainer* upgrade = GetUpgrade(upgradeType);
    return upgrade ? upgrade->GetMaxLevel() : 0;
}

int UpgradeTable::GetMaxCoins(int level) const {
    return GetClamped(m_maxCoinTiers, level);
}

} // namespace glyph
