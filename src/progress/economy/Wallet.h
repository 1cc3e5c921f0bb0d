// The player's coins, the upgrade levels they own, and the characters they bring to each mode. Everything here throws
// std::logic_error until the save store has finished loading.
#pragma once

#include "progress/economy/TransactionQueue.h"
#include "progress/save/SaveGameManager.h"
#include "rules/modes/GameLoadingData.h"

namespace glyph {

class AnalyticsManager;
class RandomSource;

// "1,200" and the coin icon.
std::string GetCurrencyText(int count);

// It keeps the unlocks with a save key for every UpgradeData, as the last wallet made.
class Wallet final : public IUpgradeDataProvider, public UnlockStore {
public:
    Wallet(SaveGameManager& save, AnalyticsManager& analytics, const Clock& clock, RandomSource& random);
    ~Wallet();
    Wallet(const Wallet&) = delete;
    Wallet& operator=(const Wallet&) = delete;

    int GetCoins() const;
    // Earning is written to the device at once. An id makes a grant that happens only once: false when it has.
    void AddCurrency(int amount);
    bool AddCurrency(int amount, std::string_view id);
    // The same, but it waits for the next SaveShopData.
    bool Book(int amount, std::string_view id);
    // False, with nothing changed, when the balance is short. Spending is stored only by the next SaveShopData. What is
    // bought under a key is charged only the first time.
    bool SpendCurrency(int amount);
    bool SpendCurrency(int amount, std::string_view key);

    UpgradeData GetUpgradeData() const override;
    int GetUpgradeLevel(UpgradeType upgradeType) const;
    void SetUpgradeLevel(UpgradeType upgradeType, int level);
    // The unlocks that the save keeps are read and written there even before it has loaded, through any record.
    int GetUnlockLevel(UpgradeType upgradeType) const override;
    void SetUnlockLevel(UpgradeType upgradeType, int level) override;
    bool GetIsAdvancedModeUnlocked() const { return GetUpgradeLevel(UpgradeType::GAME_MODE_ADVANCED) > 0; }
    bool GetIsAdventureModeUnlocked() const { return GetUpgradeLevel(UpgradeType::ADVENTURE_MODE) > 0; }
    bool GetIsDailyModeUnlocked() const { return GetUpgradeLevel(UpgradeType::DAILY_MODE) > 0; }

    // Writes the levels and the ledger, and with them the whole save, to the device now.
    void SaveShopData();
    // Raises each stored level to the one given, and saves.
    void SetShopData(const UpgradeData& upgradeData);
    bool GetHasLoadedShopData() const { return m_upgradeData.has_value(); }
    // Reads the levels and the coins from the save again, as after another save was signed into, keeping the higher
    // of each level, and tells the readers.
    void ReloadShopData();

    static std::string GetCharacterInfoModeKey(GameMode gameMode);
    // One character a slot; the default one in both until the player chooses.
    std::vector<Character> GetCharactersForMode(GameMode gameMode) const override;
    void SetCharacterInfoForMode(GameMode gameMode, const std::vector<Character>& characters);
    bool GetIsCharacterEquipped(CharacterType characterType, GameMode gameMode, int index) const;
    // At the level that the player owns.
    Character CreateCharacter(CharacterType characterType) const;
    // Who fills a slot that holds no one.
    static Character GetDefaultCharacter() { return {CharacterType::NONE, 0}; }
    // None for an upgrade that is not a character.
    std::optional<Character> GetCharacterInfo(UpgradeType upgradeType) const;

    // The balance or a level may have changed, and reads give the new one.
    Signal<> m_onChanged;

private:
    void LoadShopData() const;
    void WriteUnlock(UpgradeType upgradeType, int level);
    void OnSaveReplaced(SaveReplacement replacement);
    std::string GetFreshID();

    SaveGameManager& m_save;
    AnalyticsManager& m_analytics;
    const Clock& m_clock;
    RandomSource& m_random;
    Connection m_saveReplaced;

    // Read from the save on first use.
    mutable std::optional<UpgradeData> m_upgradeData;
    // None for a save from before the ledger, whose balance stays the plain number m_currency.
    mutable std::optional<TransactionQueue> m_coinTransactions;
    mutable int m_currency = 0;
};

} // namespace glyph
