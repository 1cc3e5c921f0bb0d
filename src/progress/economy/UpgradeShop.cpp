/*
 * Weighs the player's coins and levels, read from the wallet, against the prices and last levels
 * in the upgrade table. The badge count and the suggestion take one Means and run the table's
 * entries through GetIsOffered, which rests on the same GetCanUpgrade test that BuyUpgrade makes
 * before it charges. The shop holds only references, so the wallet, the analytics and the table
 * must outlive it, and its changes to coins, levels and slots go through the wallet.
 */
#include "progress/economy/UpgradeShop.h"

#include "core/Lists.h"
#include "core/Log.h"
#include "progress/analytics/AnalyticsManager.h"
#include "progress/economy/UpgradePowerText.h"

namespace glyph {
namespace {

using enum UpgradeType;

bool GetIsForOtherKindOfGame(UpgradeType upgradeType, GameMode gameMode) {
    if (GetIsCoopMode(gameMode))
        return upgradeType == SINGLEPLAYER_HAND_SIZE || upgradeType == TURN_COUNT_SINGLEPLAYER;
    return gameMode != GameMode::ANY && (upgradeType == COOP_HAND_SIZE || upgradeType == TURN_COUNT_COOP);
}

} // namespace

UpgradeShop::UpgradeShop(Wallet& wallet, AnalyticsManager& analytics, const UpgradeTable& table)
    : m_wallet(wallet), m_analytics(analytics), m_table(table) {}

int UpgradeShop::GetUpgradeCost(UpgradeType upgradeType) const {
    const UpgradeContainer* upgrade = m_table.GetUpgrade(upgradeType);
    return upgrade ? upgrade->GetUpgradeCost(m_wallet.GetUpgradeLevel(upgradeType)) : 0;
}

bool UpgradeShop::GetIsMaxUpgraded(UpgradeType upgradeType) const {
    const UpgradeContainer* upgrade = m_table.GetUpgrade(upgradeType);
    return !upgrade || m_wallet.GetUpgradeLevel(upgradeType) >= upgrade->GetMaxLevel();
}

bool UpgradeShop::GetCanUpgrade(UpgradeType upgradeType) const {
    const UpgradeContainer* upgrade = m_table.GetUpgrade(upgradeType);
    return upgrade && GetCanUpgrade(*upgrade, GetMeans());
}

// A snapshot that goes stale when the wallet changes, so take a new one after a purchase.
UpgradeShop::Means UpgradeShop::GetMeans() const {
    return {.m_coins = m_wallet.GetCoins(), .m_charactersLevel = m_wallet.GetUpgradeLevel(CHARACTERS)};
}

// A badge asks this of every upgrade every frame, so the upgrade and its level are looked up once, and the coins once
// for all of them.
bool UpgradeShop::GetCanUpgrade(const UpgradeContainer& upgrade, const Means& means) const {
    const UpgradeType upgradeType = upgrade.m_upgradeType;
    const int level = m_wallet.GetUpgradeLevel(upgradeType);
    if (level >= upgrade.GetMaxLevel() || (GetIsCharacterUpgrade(upgradeType) && means.m_charactersLevel <= 0))
        return false;
    const int price = upgrade.GetUpgradeCost(level);
    // Without the first test, a balance of 0 would cover a price of -1, which means that no level
    // is for sale.
    return price >= 0 && means.m_coins >= price;
}

bool UpgradeShop::BuyUpgrade(UpgradeType upgradeType) {
    if (!GetCanUpgrade(upgradeType))
        return false;
    // With level 2 owned this is 3: the cost is still looked up at level 2, and the coins are
    // booked under the type's name and "_3". The spending must come before SetUpgradeLevel, which
    // moves the price on to the next level and also stores the booking.
    const int level = m_wallet.GetUpgradeLevel(upgradeType) + 1;
    m_wallet.SpendCurrency(GetUpgradeCost(upgradeType), fmt::format("{}_{}", ToString(upgradeType), level));
    m_wallet.SetUpgradeLevel(upgradeType, level);
    m_analytics.SendDesignEvent(fmt::format("Shop:Upgrade:{}:{}", ToString(upgradeType), level));
    return true;
}

// The table lists each upgrade once.
bool UpgradeShop::GetIsOffered(const UpgradeContainer& upgrade, std::optional<UpgradeCategory> category,
                               const Means& means) const {
    return (!category || upgrade.GetCategory() == *category) && GetCanUpgrade(upgrade, means);
}

int UpgradeShop::GetNotificationCount(std::optional<UpgradeCategory> category) const {
    const Means means = GetMeans();
    const auto isOffered = [&](const UpgradeContainer& upgrade) { return GetIsOffered(upgrade, category, means); };
    return static_cast<int>(std::ranges::count_if(m_table.m_upgradeContainers, isOffered));
}

bool UpgradeShop::GetHasAnyRemainingUpgrades() const {
    // Neither the price nor the CHARACTERS requirement counts here, so this can be true while
    // GetNotificationCount gives 0.
    return std::ranges::any_of(m_table.m_upgradeContainers,
                               [this](const auto& upgrade) { return !GetIsMaxUpgraded(upgrade.m_upgradeType); });
}

const UpgradeContainer* UpgradeShop::GetAvailableUpgrade(GameMode gameMode,
                                                         std::optional<UpgradeCategory> category) const {
    // Tuples compare from the left, so price matters only between upgrades that tie on the first
    // three tests. In a coop game COOP_HAND_SIZE at 100 beats an upgrade at 500 that is neither a
    // hand size nor CHALLENGE_BOOK. One for the other kind of game is ranked lower, not dropped,
    // and can still be suggested when nothing else is on offer.
    const auto getAppeal = [&](const UpgradeContainer& upgrade) {
        const UpgradeType type = upgrade.m_upgradeType;
        return std::tuple(type == CHALLENGE_BOOK, !GetIsForOtherKindOfGame(type, gameMode),
                          type == SINGLEPLAYER_HAND_SIZE || type == COOP_HAND_SIZE, GetUpgradeCost(type));
    };
    const Means means = GetMeans();
    const UpgradeContainer* best = nullptr;
    for (const UpgradeContainer& upgrade : m_table.m_upgradeContainers) {
        // A tie keeps the entry that stands first in the table. The result points into the table
        // and lasts only as long as its entry.
        if (GetIsOffered(upgrade, category, means) && (!best || getAppeal(upgrade) > getAppeal(*best)))
            best = &upgrade;
    }
    return best;
}

std::string UpgradeShop::GetUpgradePowerText(UpgradeType upgradeType) const {
    if (GetIsCharacterUpgrade(upgradeType) && m_wallet.GetUpgradeLevel(CHARACTERS) <= 0)
        return "<style=UPGRADE>Characters</style> upgrade required";
    return FormatUpgradePower(upgradeType, m_wallet.GetUpgradeLevel(upgradeType), GetIsMaxUpgraded(upgradeType),
                              m_table);
}

int UpgradeShop::GetMaxCoins() const {
    return m_table.GetMaxCoins(m_wallet.GetUpgradeLevel(MAX_COINS));
}

bool UpgradeShop::GetShouldPlayTutorial() const {
    return std::ranges::all_of(std::array{SINGLEPLAYER_HAND_SIZE, COOP_HAND_SIZE, SINGLEPLAYER_MODE},
                               [this](UpgradeType type) { return m_wallet.GetUpgradeLevel(type) == 0; });
}

int UpgradeShop::GrantTutorialCoins() {
    // A price of 100 with 30 coins gives 70; with 120 coins the difference is -20 and becomes 0,
    // so nothing is booked.
    const int gift = std::max(GetUpgradeCost(SINGLEPLAYER_MODE) - m_wallet.GetCoins(), 0);
    if (gift > 0)
        m_wallet.AddCurrency(gift);
    return gift;
}

void UpgradeShop::EquipCharacter(CharacterType characterType, GameMode gameMode, int index) {
    std::vector<Character> slots = m_wallet.GetCharactersForMode(gameMode);
    // A stored list may be shorter than the number of slots, and widening it lets a valid index
    // reach an empty one.
    slots.resize(MAX_CHARACTERS);
    if (!GetInsideBounds(slots, index))
        return;
    const auto held = std::ranges::find(slots, characterType, &Character::m_characterType);
    // NONE may sit in several slots and serves to clear one, so it never swaps. A character
    // already in the chosen slot is swapped with itself and stays.
    if (characterType != CharacterType::NONE && held != slots.end()) {
        const auto other = std::distance(slots.begin(), held);
        Log::Info("Swapping {} from {} ({}) to {}", ToString(characterType), index, ToString(characterType), other);
        std::swap(*held, slots[index]);
    } else {
        slots[index] = m_wallet.CreateCharacter(characterType);
        Log::Info("Equipped {}", ToString(characterType));
    }
    m_wallet.SetCharacterInfoForMode(gameMode, slots);
    m_wallet.SaveShopData();
}

} // namespace glyph
