// What a player can wear: card looks and board backgrounds, with their identity and their prices.
#pragma once

#include "core/Enum.h"
#include "core/RecordFwd.h"

#include <memory>
#include <string>

namespace glyph {

NAMED_ENUM(CosmeticCategory, CARD, BACKGROUND);
NAMED_ENUM(CosmeticColourEffect, NORMAL, GRADIENT, STEPPED_GRADIENT, MAX);
NAMED_ENUM(CardSkin, DEFAULT, GOLD_BAR, GLASS, ROBOT, CANDLE, ROUNDED, BOUTIQUE, BUTTON, WOODEN, TENNIS_BALL, BRICK,
           HARLEQUIN, MAX);
NAMED_ENUM(BackgroundSkin, DEFAULT, ATTIC, BASEMENT, SHELVES, STORAGE, MAX);
NAMED_ENUM(BackgroundEffectType, NORMAL, RADIANT, PINK, CHERRY, TURQUOISE, LAVENDER, MAX);
NAMED_ENUM(PriceTier, TIER_1_SKIN, TIER_2_SKIN, TIER_3_SKIN, TIER_2_SKIN_SALE, TIER_3_SKIN_SALE, MAX);

// The catalogue id of both the default card skin and the default background.
constexpr std::string_view DEFAULT_COSMETIC_ID = "default";

struct Cosmetic : PolymorphicRecord {
    static void Describe(RecordTable<Cosmetic>& table);

    // Names the cosmetic in the coin ledger and in analytics.
    virtual std::string GetProductID() const = 0;
    virtual int GetStarRating() const = 0;
    // The same look, whether or not it is on sale or owned.
    virtual bool GetIsSame(const Cosmetic& other) const = 0;
    // The same skin, in any effect.
    virtual bool GetIsSameID(const Cosmetic& other) const = 0;
    // Whether it can be offered at all.
    virtual bool GetIsValid() const = 0;
    virtual PriceTier GetPriceTier() const = 0;
    virtual int GetCoinsPrice() const = 0;
    virtual bool UpdatePreviewEveryFrame() const = 0;
    virtual CosmeticCategory GetCosmeticCategory() const = 0;
    virtual std::shared_ptr<Cosmetic> Clone() const = 0;

    bool m_onSale = false;
    bool m_owned = false;
    // False marks it as new in the collection.
    bool m_used = true;
    // The id of its catalogue entry.
    std::string m_id;
};

struct PlayerCosmetic final : Cosmetic {
    static void Describe(RecordTable<PlayerCosmetic>& table);

    std::string GetProductID() const override;
    int GetStarRating() const override;
    bool GetIsSame(const Cosmetic& other) const override;
    bool GetIsSameID(const Cosmetic& other) const override;
    bool GetIsValid() const override;
    // Throws std::out_of_range for an effect that has no price, as do the price and the star rating.
    PriceTier GetPriceTier() const override;
    int GetCoinsPrice() const override;
    bool UpdatePreviewEveryFrame() const override { return m_shiny; }
    CosmeticCategory GetCosmeticCategory() const override { return CosmeticCategory::CARD; }
    std::shared_ptr<Cosmetic> Clone() const override { return std::make_shared<PlayerCosmetic>(*this); }

    CardSkin m_cardSkin = CardSkin::DEFAULT;
    CosmeticColourEffect m_cosmeticColourEffect = CosmeticColourEffect::NORMAL;
    bool m_shiny = false;
};

struct BackgroundCosmetic final : Cosmetic {
    static void Describe(RecordTable<BackgroundCosmetic>& table);

    std::string GetProductID() const override;
    int GetStarRating() const override;
    bool GetIsSame(const Cosmetic& other) const override;
    bool GetIsSameID(const Cosmetic& other) const override;
    bool GetIsValid() const override;
    PriceTier GetPriceTier() const override;
    int GetCoinsPrice() const override;
    bool UpdatePreviewEveryFrame() const override { return false; }
    CosmeticCategory GetCosmeticCategory() const override { return CosmeticCategory::BACKGROUND; }
    std::shared_ptr<Cosmetic> Clone() const override { return std::make_shared<BackgroundCosmetic>(*this); }

    // The entry of the full palette that tints the background, or -1 when the effect has no fixed colour.
    static int GetColourPaletteIndex(BackgroundEffectType effect);
    int GetColourPaletteIndex() const { return GetColourPaletteIndex(m_effect); }

    BackgroundSkin m_skin = BackgroundSkin::DEFAULT;
    BackgroundEffectType m_effect = BackgroundEffectType::NORMAL;
};

// What every player starts with, and owns.
PlayerCosmetic GetDefaultCosmetic();
BackgroundCosmetic GetDefaultBackground();

} // namespace glyph
