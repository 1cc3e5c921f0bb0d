/*
 * Gives card looks and backgrounds their product ids, price tiers, coin prices and star ratings,
 * and decides which of them can be offered. The skin, effect, shine and sale flag settle
 * everything. GetPriceTier turns them into a tier, and that tier is the index into the price
 * tables and the card star table. Comparisons work through the Cosmetic base and first check that
 * the other object is of the same kind.
 */
#include "rules/records/Cosmetic.h"

#include "core/Record.h"
#include "core/Strings.h"

namespace glyph {
namespace {

const KnownType<PlayerCosmetic> KNOWN_CARD_LOOK("PlayerCosmetic");
const KnownType<BackgroundCosmetic> KNOWN_BACKGROUND("BackgroundCosmetic");

// By PriceTier.
constexpr int CARD_PRICES[] = {3'500, 5'000, 10'000, 5'000, 10'000};
// Indexed like CARD_PRICES, so a change to the order of PriceTier must be made in all three
// tables. The sale tiers come last and repeat the stars of tiers 2 and 3.
constexpr int CARD_STARS[] = {1, 2, 3, 2, 3};
constexpr int BACKGROUND_PRICES[] = {3'500, 5'000, 8'000, 5'000, 8'000};

PriceTier GetUpperTier(bool isTop, bool onSale) {
    if (isTop)
        return onSale ? PriceTier::TIER_3_SKIN_SALE : PriceTier::TIER_3_SKIN;
    return onSale ? PriceTier::TIER_2_SKIN_SALE : PriceTier::TIER_2_SKIN;
}

// A shiny card with id "glass" and the GRADIENT effect, on sale, becomes
// "gt_glass_discount_gradient_shiny", the last part being added by PlayerCosmetic. The sale flag
// is part of the id, so the same look has another id while it is on sale.
std::string FormatProductID(std::string_view prefix, const Cosmetic& cosmetic, std::string_view effect) {
    return fmt::format("{}{}_{}{}", prefix, cosmetic.m_id, cosmetic.m_onSale ? "discount_" : "", ToLower(effect));
}

template <class T>
T MakeDefault() {
    // Skin and effect keep their initial values, which are the default ones. m_used stays true, so
    // a starting item is not marked as new.
    T cosmetic;
    cosmetic.m_id = DEFAULT_COSMETIC_ID;
    cosmetic.m_owned = true;
    return cosmetic;
}

} // namespace

void Cosmetic::Describe(RecordTable<Cosmetic>& table) {
    table.Field("m_onSale", &Cosmetic::m_onSale)
        .Field("m_owned", &Cosmetic::m_owned)
        .Field("m_used", &Cosmetic::m_used)
        .Field("m_id", &Cosmetic::m_id)
        .Computed("ProductID", &Cosmetic::GetProductID);
}

void PlayerCosmetic::Describe(RecordTable<PlayerCosmetic>& table) {
    table.Field("m_cardSkin", &PlayerCosmetic::m_cardSkin)
        .Field("m_cosmeticColourEffect", &PlayerCosmetic::m_cosmeticColourEffect)
        .Field("m_shiny", &PlayerCosmetic::m_shiny)
        .Inherit<Cosmetic>();
}

std::string PlayerCosmetic::GetProductID() const {
    return FormatProductID("gt_", *this, ToString(m_cosmeticColourEffect)) + (m_shiny ? "_shiny" : "");
}

int PlayerCosmetic::GetStarRating() const {
    return CARD_STARS[static_cast<int>(GetPriceTier())];
}

bool PlayerCosmetic::GetIsSame(const Cosmetic& other) const {
    const auto* look = dynamic_cast<const PlayerCosmetic*>(&other);
    // GetIsSameID has to come first: it is false when the cast gave null, and the short circuit
    // then keeps look from being dereferenced.
    return GetIsSameID(other) && look->m_cosmeticColourEffect == m_cosmeticColourEffect && look->m_shiny == m_shiny;
}

bool PlayerCosmetic::GetIsSameID(const Cosmetic& other) const {
    const auto* look = dynamic_cast<const PlayerCosmetic*>(&other);
    return look && look->m_cardSkin == m_cardSkin;
}

bool PlayerCosmetic::GetIsValid() const {
    // A plain card look has no sale tier, so it is valid only at full price, and the default skin
    // needs an effect or shine to be offered.
    return m_cosmeticColourEffect != CosmeticColourEffect::NORMAL || m_shiny ||
           (m_cardSkin != CardSkin::DEFAULT && !m_onSale);
}

PriceTier PlayerCosmetic::GetPriceTier() const {
    switch (m_cosmeticColourEffect) {
    case CosmeticColourEffect::NORMAL:
        // Shine lifts a plain look from tier 1 to tier 2. For a gradient, it lifts tier 2 to tier
        // 3.
        return m_shiny ? GetUpperTier(false, m_onSale) : PriceTier::TIER_1_SKIN;
    case CosmeticColourEffect::GRADIENT:
    case CosmeticColourEffect::STEPPED_GRADIENT:
        return GetUpperTier(m_shiny, m_onSale);
    default:
        // MAX and unknown values end here, before they could give an index into the price or star
        // tables.
        throw std::out_of_range("CosmeticColourEffect out of bounds: MAX, " + ToJson(*this));
    }
}

int PlayerCosmetic::GetCoinsPrice() const {
    return CARD_PRICES[static_cast<int>(GetPriceTier())];
}

void BackgroundCosmetic::Describe(RecordTable<BackgroundCosmetic>& table) {
    table.Field("m_skin", &BackgroundCosmetic::m_skin)
        .Field("m_effect", &BackgroundCosmetic::m_effect)
        .Inherit<Cosmetic>();
}

std::string BackgroundCosmetic::GetProductID() const {
    return FormatProductID("gt_bg_", *this, ToString(m_effect));
}

int BackgroundCosmetic::GetStarRating() const {
    // Backgrounds rate above card looks, whose stars stop at 3.
    return m_effect == BackgroundEffectType::NORMAL ? 4 : 5;
}

bool BackgroundCosmetic::GetIsSame(const Cosmetic& other) const {
    // The static_cast is valid only because GetIsSameID has already confirmed the type.
    return GetIsSameID(other) && static_cast<const BackgroundCosmetic&>(other).m_effect == m_effect;
}

bool BackgroundCosmetic::GetIsSameID(const Cosmetic& other) const {
    const auto* background = dynamic_cast<const BackgroundCosmetic*>(&other);
    return background && background->m_skin == m_skin;
}

bool BackgroundCosmetic::GetIsValid() const {
    // Only the default skin without an effect is ruled out. Unlike a plain card look, a plain
    // background may be on sale.
    return m_skin != BackgroundSkin::DEFAULT || m_effect != BackgroundEffectType::NORMAL;
}

PriceTier BackgroundCosmetic::GetPriceTier() const {
    // Backgrounds start at tier 2, so a plain one costs 5,000 coins and one with an effect 8,000.
    return GetUpperTier(m_effect != BackgroundEffectType::NORMAL, m_onSale);
}

int BackgroundCosmetic::GetCoinsPrice() const {
    return BACKGROUND_PRICES[static_cast<int>(GetPriceTier())];
}

int BackgroundCosmetic::GetColourPaletteIndex(BackgroundEffectType effect) {
    switch (effect) {
    case BackgroundEffectType::PINK:
        return 10;
    case BackgroundEffectType::CHERRY:
        return 9;
    case BackgroundEffectType::TURQUOISE:
        return 3;
    case BackgroundEffectType::LAVENDER:
        return 0;
    default:
        // NORMAL and RADIANT end here, so callers must test for -1 before they use the result as
        // an index.
        return -1;
    }
}

PlayerCosmetic GetDefaultCosmetic() {
    return MakeDefault<PlayerCosmetic>();
}

BackgroundCosmetic GetDefaultBackground() {
    return MakeDefault<BackgroundCosmetic>();
}

} // namespace glyph
