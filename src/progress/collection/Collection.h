// The cosmetics that the player owns: buying, unlocking and wearing them.
#pragma once

#include "progress/content/CosmeticCatalogue.h"
#include "progress/save/SaveGameManager.h"

namespace glyph {

class Profile;
class Wallet;

// The player level that opens the collection, with a first cosmetic as a gift.
constexpr int COSMETIC_UNLOCK_LEVEL = 10;

class Collection {
public:
    // The looks that one skin has.
    static constexpr int MAX_CARD_VARIATIONS = 6;
    static constexpr int MAX_BACKGROUND_VARIATIONS = 2;

    Collection(SaveGameManager& save, Wallet& wallet, Profile& profile);

    const CosmeticList& GetUnlockedCosmetics();
    // The collection's entry of the same look, or null.
    std::shared_ptr<Cosmetic> GetSameCosmetic(const Cosmetic& cosmetic);
    bool GetIsCosmeticUnlocked(const Cosmetic& cosmetic) { return GetSameCosmetic(cosmetic) != nullptr; }
    bool GetIsOwned(const Cosmetic& cosmetic);
    // The look to show for this one's skin: itself when it is new, else the finest in the collection, else itself.
    std::shared_ptr<Cosmetic> GetFirstCosmeticOfType(const Cosmetic& cosmetic);
    // The share of the skin's looks that are in the collection.
    float GetUnlockPercentage(const CosmeticProperties& skin);
    bool GetShouldPlayTutorial();

    bool GetIsCosmeticEquipped(const Cosmetic& cosmetic);
    bool GetIsCosmeticEquipped(const CosmeticProperties& skin);
    void EquipCosmetic(const Cosmetic& cosmetic);

    // False for one that is owned already.
    bool GetCanAffordCosmetic(const Cosmetic& cosmetic);
    // Pays, unlocks it as new, equips it, and writes all that together. False, with nothing changed, when it cannot.
    bool BuyCosmetic(const Cosmetic& cosmetic);
    // Nothing for one that is owned already.
    void UnlockCosmetic(const Cosmetic& cosmetic, bool equip);
    // The player has looked at it, so it is no longer new.
    void MarkUsed(const Cosmetic& cosmetic);

    // An entry was unlocked, equipped or marked.
    Signal<> m_onChanged;

private:
    CosmeticList LoadCollection();
    void SaveCollection();

    SaveGameManager& m_save;
    Wallet& m_wallet;
    Profile& m_profile;
    Connection m_saveReplaced;
    std::optional<CosmeticList> m_unlockedCosmetics;
};

} // namespace glyph
