/*
 * Holds the player's coins and upgrade levels in memory over the save store, and reads and writes
 * the character slots there directly. LoadShopData fills the mutable members on first use, and
 * m_upgradeData being set is the sign that it has run. The balance is the ledger's sum when
 * m_coinTransactions is set, and otherwise the plain m_currency. SaveShopData folds the ledger and
 * writes the held state out. When another save is installed, the levels are dropped and read
 * again, while the ledger is kept for merging unless the save was erased.
 */
#include "progress/economy/Wallet.h"

#include "core/Lists.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/RandomSource.h"
#include "progress/analytics/AnalyticsManager.h"
#include "progress/save/SaveKeys.h"
#include "progress/save/SaveRecords.h"

namespace glyph {
namespace {

constexpr std::string_view CURRENCY_KEY = "Currency";

} // namespace

std::string GetCurrencyText(int count) {
    return FormatNumber(count) + "<sprite=1>";
}

// The save signal and the UnlockStore are given this wallet's address, so it must stay in place;
// the deleted copy rules out moving it too.
Wallet::Wallet(SaveGameManager& save, AnalyticsManager& analytics, const Clock& clock, RandomSource& random)
    : m_save(save), m_analytics(analytics), m_clock(clock), m_random(random),
      m_saveReplaced(save.m_onSaveReplaced.Connect(std::bind_front(&Wallet::OnSaveReplaced, this))) {
    UnlockStore::Connect(*this);
}

Wallet::~Wallet() {
    UnlockStore::Disconnect(*this);
}

void Wallet::LoadShopData() const {
    if (m_upgradeData)
        return;
    // Nothing is held only until the first load, or after another save was installed.
    Log::Info("Loading shop data, dirty is: True");
    if (!m_save.GetHasFinishedLoadingSave())
        throw std::logic_error("Tried to load shopData before save was finished loading!");
    m_upgradeData = LoadRecord<UpgradeData>(m_save, SHOP_UPGRADE_DATA_KEY).value_or(UpgradeData());
    m_currency = m_save.GetInt(CURRENCY_KEY);
    // A save with the plain number stays with it, unless a ledger is already held, whose entries
    // are then carried on below.
    if (m_save.HasKey(CURRENCY_KEY) && !m_coinTransactions)
        return;

    // A ledger is still held when another save was just installed, and may have entries that never reached that save.
    auto ledger = LoadRecord<TransactionQueue>(m_save, COIN_TRANSACTION_KEY).value_or(TransactionQueue());
    // Written back at once, so that the ids it is given now are the ones that it keeps.
    bool isStored = !ledger.NameUnnamed([this] { return GetUniqueID(m_clock, m_random); }) &&
                    !GetIsBlank(m_save.GetString(COIN_TRANSACTION_KEY));
    // Mending comes before the merge, so that only true sums are merged. A group of 10s that lists
    // two ids but claims 50 comes back as 20. The damaged text is put aside before StoreRecord
    // below writes over it.
    if (!ledger.GetIsSound()) {
        Log::Warning("The coin ledger books an id twice or miscounts a group, and is mended");
        m_save.KeepDamagedCopy(COIN_TRANSACTION_KEY);
        ledger = ledger.Repaired();
        isStored = false;
    }
    // Entries are matched by id: a stored +50 that the held ledger has too, next to its own -20,
    // gives 30 and not 80.
    if (m_coinTransactions)
        ledger.ResolveTransactions(*m_coinTransactions);
    m_coinTransactions = std::move(ledger);
    if (!isStored)
        StoreRecord(m_save, COIN_TRANSACTION_KEY, *m_coinTransactions);
}

void Wallet::ReloadShopData() {
    const std::optional<UpgradeData> held = std::exchange(m_upgradeData, std::nullopt);
    LoadShopData();
    if (held)
        m_upgradeData->Merge(*held);
    m_onChanged.Emit();
}

// Unlike ReloadShopData, this does not bring the old levels into the new save. An erased save
// loses the ledger too, or the old coins would come back with the next load. Otherwise
// SaveShopData loads the new save, merges any held ledger into it and stores the result; if
// nothing had been loaded before, that waits for the first use.
void Wallet::OnSaveReplaced(SaveReplacement replacement) {
    const bool wasLoaded = std::exchange(m_upgradeData, std::nullopt).has_value();
    if (replacement == SaveReplacement::ERASED)
        m_coinTransactions.reset();
    else if (wasLoaded)
        SaveShopData();
}

void Wallet::SaveShopData() {
    // Without loading first, a ledger held over from before a replacement would overwrite the
    // stored one unmerged.
    LoadShopData();
    StoreRecord(m_save, SHOP_UPGRADE_DATA_KEY, *m_upgradeData);
    if (m_coinTransactions) {
        m_coinTransactions->CollapseTransactions();
        StoreRecord(m_save, COIN_TRANSACTION_KEY, *m_coinTransactions);
    } else {
        m_save.SetInt(CURRENCY_KEY, m_currency);
    }
    m_save.Save();
    m_save.SaveQueued();
}

void Wallet::SetShopData(const UpgradeData& upgradeData) {
    LoadShopData();
    m_upgradeData->Merge(upgradeData);
    SaveShopData();
    m_onChanged.Emit();
}

int Wallet::GetCoins() const {
    LoadShopData();
    return m_coinTransactions ? m_coinTransactions->GetBalance() : m_currency;
}

// With a ledger, a repeated id changes nothing and emits nothing; the plain number takes the
// amount without looking at the id.
bool Wallet::Book(int amount, std::string_view id) {
    LoadShopData();
    if (!m_coinTransactions)
        m_currency = AddSaturating(m_currency, amount);
    else if (!m_coinTransactions->AddTransaction(amount, std::string(id)))
        return false;
    m_onChanged.Emit();
    return true;
}

std::string Wallet::GetFreshID() {
    LoadShopData();
    // Each round of the loop makes a taken id longer, so it ends at the latest once the id is
    // longer than any booked one.
    std::string id = GetUniqueID(m_clock, m_random);
    // Two bookings within one tick of the clock can draw the same number, and the second would be refused.
    while (m_coinTransactions && m_coinTransactions->GetHasKey(id))
        id += std::to_string(m_random.Range(0, 10));
    return id;
}

void Wallet::AddCurrency(int amount) {
    if (amount != 0)
        AddCurrency(amount, GetFreshID());
}

bool Wallet::AddCurrency(int amount, std::string_view id) {
    if (id.empty())
        return false;
    const bool added = Book(amount, id);
    if (added && amount > 0)
        m_analytics.SendEarnCurrencyEvent(amount);
    // Runs even when the id was refused, and so also stores earlier bookings that were waiting.
    SaveShopData();
    return added;
}

bool Wallet::SpendCurrency(int amount) {
    // A negative amount would become a gain once its sign is flipped below.
    if (amount < 0 || GetCoins() < amount)
        return false;
    return amount == 0 || Book(-amount, GetFreshID());
}

bool Wallet::SpendCurrency(int amount, std::string_view key) {
    if (amount < 0 || GetCoins() < amount)
        return false;
    m_analytics.SendSpendCurrencyEvent(key, amount);
    // A refusal by the ledger is not passed on: a key that was charged before still counts as
    // bought. With 30 coins and such a key, the 30 stay and the result is true.
    Book(-amount, key);
    return true;
}

UpgradeData Wallet::GetUpgradeData() const {
    LoadShopData();
    return *m_upgradeData;
}

int Wallet::GetUpgradeLevel(UpgradeType upgradeType) const {
    LoadShopData();
    const std::string_view key = GetUpgradeSaveKey(upgradeType);
    return key.empty() ? m_upgradeData->GetUpgradeLevel(upgradeType) : m_save.GetInt(key);
}

// Must pick the same place as GetUpgradeLevel: the save for an upgrade with a save key,
// UpgradeData for the others. WriteUnlock is used rather than SetUnlockLevel, so that listeners
// hear of the change once, after it is saved.
void Wallet::SetUpgradeLevel(UpgradeType upgradeType, int level) {
    LoadShopData();
    if (GetUpgradeSaveKey(upgradeType).empty())
        m_upgradeData->SetUpgradeLevel(upgradeType, level);
    else
        WriteUnlock(upgradeType, level);
    SaveShopData();
    m_onChanged.Emit();
}

int Wallet::GetUnlockLevel(UpgradeType upgradeType) const {
    return m_save.GetInt(GetUpgradeSaveKey(upgradeType));
}

void Wallet::SetUnlockLevel(UpgradeType upgradeType, int level) {
    WriteUnlock(upgradeType, level);
    m_onChanged.Emit();
}

void Wallet::WriteUnlock(UpgradeType upgradeType, int level) {
    m_save.SetInt(GetUpgradeSaveKey(upgradeType), level);
    // Setting HIGHLIGHTS back to 0 leaves START_HIGHLIGHT_KEY as it was.
    if (upgradeType == UpgradeType::HIGHLIGHTS && level > 0)
        m_save.SetInt(START_HIGHLIGHT_KEY, 1);
}

std::string Wallet::GetCharacterInfoModeKey(GameMode gameMode) {
    return "CharacterInfo_" + ToString(gameMode);
}

// A stored list shorter than MAX_CHARACTERS is returned as it is, so callers must check an index
// or widen the list, as EquipCharacter does.
std::vector<Character> Wallet::GetCharactersForMode(GameMode gameMode) const {
    auto slots = LoadRecord<std::vector<Character>>(m_save, GetCharacterInfoModeKey(gameMode))
                     .value_or(std::vector<Character>());
    if (slots.empty())
        return std::vector<Character>(MAX_CHARACTERS);
    // A save from elsewhere may hold more than the slots that a player can fill.
    if (std::ssize(slots) > MAX_CHARACTERS)
        slots.resize(MAX_CHARACTERS);
    // A number that names no character, as from a newer game, leaves its slot to the default one.
    for (Character& slot : slots) {
        if (slot.m_characterType < CharacterType::NONE || slot.m_characterType >= CharacterType::MAX)
            slot = Character();
    }
    return slots;
}

void Wallet::SetCharacterInfoForMode(GameMode gameMode, const std::vector<Character>& characters) {
    StoreRecord(m_save, GetCharacterInfoModeKey(gameMode), characters);
    m_save.Save();
}

bool Wallet::GetIsCharacterEquipped(CharacterType characterType, GameMode gameMode, int index) const {
    const std::vector<Character> slots = GetCharactersForMode(gameMode);
    return GetInsideBounds(slots, index) && slots[index].m_characterType == characterType;
}

Character Wallet::CreateCharacter(CharacterType characterType) const {
    return {characterType, GetUpgradeLevel(CharacterTypeToUpgradeType(characterType))};
}

std::optional<Character> Wallet::GetCharacterInfo(UpgradeType upgradeType) const {
    if (!GetIsCharacterUpgrade(upgradeType))
        return std::nullopt;
    return CreateCharacter(UpgradeTypeToCharacterType(upgradeType));
}

} // namespace glyph
