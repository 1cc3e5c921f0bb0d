// The card skins and backgrounds that exist, from config/cosmetics.json, and every look that can be made of them.
#pragma once

#include "progress/collection/CosmeticList.h"

namespace glyph {

// One skin of either category.
class CosmeticProperties {
public:
    virtual ~CosmeticProperties() = default;

    // What sets the look apart from the others of its skin: "Shiny Banded ", "Radiant".
    virtual std::string GetDescription(const Cosmetic& cosmetic) const = 0;
    // "Discounted Shiny Glass Card" with both flags, and "Glass" with neither.
    virtual std::string GetDisplayName(const Cosmetic& cosmetic, bool forSaleUse, bool displayCategory) const = 0;
    virtual bool GetIsThisCosmetic(const Cosmetic& cosmetic) const = 0;
    virtual CosmeticCategory GetCosmeticCategory() const = 0;
    // A desired skin turns up more often in a new player's deals.
    virtual bool GetIsDesired() const = 0;
    // Each look, and each again on sale. Those that cannot be offered are left out unless allowPlain is set.
    virtual CosmeticList GetPermutations(bool allowPlain) const = 0;

    // Also names its art.
    std::string m_id;
    std::string m_displayName;
};

struct CosmeticContainer final : CosmeticProperties {
    static void Describe(RecordTable<CosmeticContainer>& table);

    std::string GetDescription(const Cosmetic& cosmetic) const override;
    std::string GetDisplayName(const Cosmetic& cosmetic, bool forSaleUse, bool displayCategory) const override;
    bool GetIsThisCosmetic(const Cosmetic& cosmetic) const override;
    CosmeticCategory GetCosmeticCategory() const override { return CosmeticCategory::CARD; }
    bool GetIsDesired() const override { return m_desired; }
    CosmeticList GetPermutations(bool allowPlain) const override;

    PlayerCosmetic MakeCosmetic() const;

    CardSkin m_cardSkin = CardSkin::DEFAULT;
    bool m_desired = false;
};

struct BackgroundCollectable final : CosmeticProperties {
    static void Describe(RecordTable<BackgroundCollectable>& table);

    std::string GetDescription(const Cosmetic& cosmetic) const override;
    std::string GetDisplayName(const Cosmetic& cosmetic, bool forSaleUse, bool displayCategory) const override;
    bool GetIsThisCosmetic(const Cosmetic& cosmetic) const override;
    CosmeticCategory GetCosmeticCategory() const override { return CosmeticCategory::BACKGROUND; }
    bool GetIsDesired() const override { return true; }
    CosmeticList GetPermutations(bool allowPlain) const override;

    BackgroundCosmetic MakeCosmetic() const;

    BackgroundSkin m_skin = BackgroundSkin::DEFAULT;
};

struct CosmeticCatalogue {
    static void Describe(RecordTable<CosmeticCatalogue>& table);
    // Read on first use. Throws AssetError.
    static const CosmeticCatalogue& Get();

    // Each gives null for a skin that the catalogue lacks.
    const CosmeticContainer* GetCardContainer(CardSkin cardSkin) const;
    const BackgroundCollectable* GetBackgroundCollectable(BackgroundSkin skin) const;
    const CosmeticProperties* GetCosmeticProperties(const Cosmetic& cosmetic) const;

    // Every look that can be offered: the cards', then the backgrounds'. The daily deals depend on this order.
    CosmeticList GetPotentialCosmetics() const;

    std::vector<CosmeticContainer> m_cosmeticContainers;
    std::vector<BackgroundCollectable> m_backgrounds;
};

} // namespace glyph
