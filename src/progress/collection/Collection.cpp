/*
 * Keeps the player's cosmetics as one list, read from the save at the first request and repaired
 * on the way in. Questions about ownership and unlocks go through that list, while what is worn is
 * asked of the profile. Changes are made on the shared entries, then the list is stored and
 * m_onChanged tells the listeners. When the save is replaced the list is dropped, and the next
 * request reads it anew.
 */
#include "progress/collection/Collection.h"

#include "core/Log.h"
#include "core/Strings.h"
#include "progress/economy/Wallet.h"
#include "progress/save/Profile.h"
#include "progress/save/SaveKeys.h"
#include "progress/save/SaveRecords.h"

namespace glyph {
namespace {

// 1 once the stored text has been converted from the older form, and 2 once it has been seen in the current one.
constexpr std::string_view UPGRADED_COLLECTION_KEY = "upgradedCollection";

// Of the entries with one product id, the first that is owned stays, or else the last.
CosmeticList RemoveDuplicates(const CosmeticList& list) {
    CosmeticList unique;
    for (const auto& cosmetic : list) {
        // With an unowned entry, then two owned ones of the same id, the first is erased when the
        // second comes and the third is skipped, so the second is left.
        const auto earlier = std::ranges::find(unique, cosmetic->GetProductID(), &Cosmetic::GetProductID);
        if (earlier != unique.end() && (*earlier)->m_owned)
            continue;
        if (earlier != unique.end())
            unique.erase(earlier);
        unique.push_back(cosmetic);
    }
    return unique;
}

// An out_of_range from the rating counts as damage, so one bad entry is dropped from the list
// instead of ending the whole load.
bool GetIsDamaged(const std::shared_ptr<Cosmetic>& cosmetic) {
    try {
        return !cosmetic || cosmetic->GetStarRating() <= 0;
    } catch (const std::out_of_range& error) {
        Log::Error("{}", error.what());
        return true;
    }
}

// None for a missing list. One that cannot be read is logged without its text, the player's own, and copied aside.
std::optional<CosmeticList> ReadCollection(const SaveGameManager& save) {
    const std::string text = save.GetString(UNLOCKED_COSMETICS_KEY);
    // These texts mean that there is no list, so nothing is logged and no copy is set aside for
    // them.
    if (const std::string_view trimmed = Trim(text); trimmed.empty() || trimmed == "0" || trimmed == "null")
        return std::nullopt;
    try {
        return FromJsonValue<CosmeticList>(Json::Parse(text));
    } catch (const std::exception& error) {
        Log::Error("CollectionScreen.LoadCollection failed, {}, json: {}", error.what(), Log::WITHHELD);
        save.KeepDamagedCopy(UNLOCKED_COSMETICS_KEY);
        return std::nullopt;
    }
}

} // namespace

// The reset destroys the list, so a reference from GetUnlockedCosmetics must not be held while a
// save may be replaced.
Collection::Collection(SaveGameManager& save, Wallet& wallet, Profile& profile)
    : m_save(save), m_wallet(wallet), m_profile(profile),
      m_saveReplaced(save.m_onSaveReplaced.Connect([this](SaveReplacement) { m_unlockedCosmetics.reset(); })) {}

CosmeticList Collection::LoadCollection() {
    const std::string text = m_save.GetString(UNLOCKED_COSMETICS_KEY);
    // With the marker at 0 or 1 the text goes through the upgrade. A text that it rewrites sets 1,
    // and one that it returns unchanged sets 2, after which this step is skipped. Blank text
    // leaves the marker alone.
    if (!GetIsBlank(text) && m_save.GetInt(UPGRADED_COLLECTION_KEY) <= 1) {
        const std::string upgraded = UpgradeCollection(text);
        m_save.SetString(UNLOCKED_COSMETICS_KEY, upgraded);
        m_save.SetInt(UPGRADED_COLLECTION_KEY, upgraded == text ? 2 : 1);
    }

    // A missing list and an unreadable one both become the default pair.
    CosmeticList list = ReadCollection(m_save).value_or(GetDefaultCollection());
    // Damaged entries must go first, since the two steps below use each entry without a null test.
    // The copy has to be taken before StoreRecord writes the repaired list under the same key.
    if (std::erase_if(list, GetIsDamaged) > 0)
        m_save.KeepDamagedCopy(UNLOCKED_COSMETICS_KEY);
    list = RemoveDuplicates(list);
    SortCosmetics(list);
    StoreRecord(m_save, UNLOCKED_COSMETICS_KEY, list);
    return list;
}

void Collection::SaveCollection() {
    StoreRecord(m_save, UNLOCKED_COSMETICS_KEY, GetUnlockedCosmetics());
    m_save.Save();
    m_onChanged.Emit();
}

// The reference is to the list itself. Unlocking may append to it and move its storage, so do not
// unlock anything while looping over it.
const CosmeticList& Collection::GetUnlockedCosmetics() {
    if (!m_unlockedCosmetics)
        m_unlockedCosmetics = LoadCollection();
    return *m_unlockedCosmetics;
}

std::shared_ptr<Cosmetic> Collection::GetSameCosmetic(const Cosmetic& cosmetic) {
    return FindSameCosmetic(GetUnlockedCosmetics(), cosmetic);
}

// An entry can be in the list without being owned, so finding it is not enough.
bool Collection::GetIsOwned(const Cosmetic& cosmetic) {
    const auto entry = GetSameCosmetic(cosmetic);
    return entry && entry->m_owned;
}

// An entry of equal rating does not replace the one found before it, so the earlier one wins a
// tie. The result is either the collection's own entry, where a change reaches the list, or a
// clone, where it does not.
std::shared_ptr<Cosmetic> Collection::GetFirstCosmeticOfType(const Cosmetic& cosmetic) {
    std::shared_ptr<Cosmetic> finest;
    for (const auto& entry : GetUnlockedCosmetics()) {
        if (entry->GetIsSameID(cosmetic) && (!finest || entry->GetStarRating() > finest->GetStarRating()))
            finest = entry;
    }
    const bool isNew = cosmetic.m_owned && !cosmetic.m_used;
    return finest && !isNew ? finest : cosmetic.Clone();
}

// Unowned entries count as well. Three entries of a card skin give 3 / 6 = 0.5, and one of a
// background gives 1 / 2 = 0.5.
float Collection::GetUnlockPercentage(const CosmeticProperties& skin) {
    const auto count = std::ranges::count_if(GetUnlockedCosmetics(),
                                             [&](const auto& entry) { return skin.GetIsThisCosmetic(*entry); });
    const bool isCard = skin.GetCosmeticCategory() == CosmeticCategory::CARD;
    return static_cast<float>(count) / static_cast<float>(isCard ? MAX_CARD_VARIATIONS : MAX_BACKGROUND_VARIATIONS);
}

bool Collection::GetShouldPlayTutorial() {
    const auto isUnseen = [](const auto& entry) { return entry->GetIsValid() && !entry->m_used; };
    return m_profile.GetPlayerEntry().m_level >= COSMETIC_UNLOCK_LEVEL &&
           std::ranges::none_of(GetUnlockedCosmetics(), isUnseen);
}

bool Collection::GetIsCosmeticEquipped(const Cosmetic& cosmetic) {
    return m_profile.GetPlayerEntry().GetIsCosmeticEquipped(cosmetic);
}

// Takes the cosmetic worn in the skin's category and asks the skin about it, so any look of that
// skin will do.
bool Collection::GetIsCosmeticEquipped(const CosmeticProperties& skin) {
    return skin.GetIsThisCosmetic(m_profile.GetPlayerEntry().GetCosmetic(skin.GetCosmeticCategory()));
}

// Ownership is not tested here, so the caller has to settle it first. An unlock that also equips
// emits m_onChanged twice, once from SaveCollection and once from here.
void Collection::EquipCosmetic(const Cosmetic& cosmetic) {
    m_profile.GetPlayerEntry().SetCosmetic(cosmetic);
    m_profile.SaveYourPlayerData();
    m_onChanged.Emit();
}

bool Collection::GetCanAffordCosmetic(const Cosmetic& cosmetic) {
    return !GetIsOwned(cosmetic) && m_wallet.GetCoins() >= cosmetic.GetCoinsPrice();
}

bool Collection::BuyCosmetic(const Cosmetic& cosmetic) {
    if (!GetCanAffordCosmetic(cosmetic))
        return false;
    // The argument may be the collection's own entry, so the new mark is set on a clone.
    const auto bought = cosmetic.Clone();
    bought->m_used = false;
    m_wallet.SpendCurrency(bought->GetCoinsPrice(), bought->GetProductID());
    UnlockCosmetic(*bought, true);
    m_wallet.SaveShopData();
    return true;
}

void Collection::UnlockCosmetic(const Cosmetic& cosmetic, bool equip) {
    if (GetIsOwned(cosmetic))
        return;
    auto entry = GetSameCosmetic(cosmetic);
    // GetIsOwned above has already loaded the list, so the optional holds a value here. An unowned
    // entry of the same look is updated in place and not added twice.
    if (!entry)
        entry = m_unlockedCosmetics->emplace_back(cosmetic.Clone());
    entry->m_used = cosmetic.m_used;
    entry->m_owned = true;
    SaveCollection();
    // The local shared pointer keeps the entry alive even if a listener of the signal that
    // SaveCollection emits causes the list to be dropped.
    if (equip)
        EquipCosmetic(*entry);
}

void Collection::MarkUsed(const Cosmetic& cosmetic) {
    // The exchange sets the mark and returns the old one, so looking again at the same cosmetic
    // writes nothing and emits nothing.
    if (const auto entry = GetSameCosmetic(cosmetic); entry && !std::exchange(entry->m_used, true))
        SaveCollection();
}

} // namespace glyph
