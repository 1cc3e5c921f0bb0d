/*
 * Turns the skins listed in the asset into cosmetics, names and lists of looks. Each skin makes a
 * bare cosmetic of itself, which serves both to recognise its looks by id and as the start for
 * building every combination. The catalogue finds the skin behind a cosmetic by its concrete type,
 * and joins the combinations of all skins into the list that deals and gifts are drawn from.
 */
#include "progress/content/CosmeticCatalogue.h"

#include "core/Lists.h"
#include "core/Record.h"

namespace glyph {
namespace {

// In the order of BackgroundEffectType.
constexpr std::array<std::string_view, 6> EFFECT_NAMES = {"Classic", "Radiant",   "Pink",
                                                          "Cherry",  "Turquoise", "Lavender"};

// The description must end with its own space and the category begin with one, as nothing is put
// between the parts. "Discounted ", "Shiny ", "Glass" and " Card" give "Discounted Shiny Glass
// Card". Without forSaleUse both the discount and the description are left out.
std::string FormatName(const Cosmetic& cosmetic, bool forSaleUse, std::string_view description, std::string_view name,
                       std::string_view category) {
    return fmt::format("{}{}{}{}", forSaleUse && cosmetic.m_onSale ? "Discounted " : "", forSaleUse ? description : "",
                       name, category);
}

// Stores a clone because the callers go on changing the same cosmetic for the next combination.
void AddPermutation(CosmeticList& list, const Cosmetic& cosmetic, bool allowPlain) {
    if (allowPlain || cosmetic.GetIsValid())
        list.push_back(cosmetic.Clone());
}

} // namespace

void CosmeticContainer::Describe(RecordTable<CosmeticContainer>& table) {
    table.Field("m_cardSkin", &CosmeticContainer::m_cardSkin)
        .Field("m_id", &CosmeticContainer::m_id)
        .Field("m_displayName", &CosmeticContainer::m_displayName)
        .Field("m_desired", &CosmeticContainer::m_desired);
}

// Passing a background here throws std::bad_cast. A shiny gradient look gives "Shiny Spectral ", a
// shiny one without a colour effect gives "Shiny ", and "Classic " is left for a look with
// neither.
std::string CosmeticContainer::GetDescription(const Cosmetic& cosmetic) const {
    const auto& look = dynamic_cast<const PlayerCosmetic&>(cosmetic);
    const std::string shine = look.m_shiny ? "Shiny " : "";
    if (look.m_cosmeticColourEffect == CosmeticColourEffect::STEPPED_GRADIENT)
        return shine + "Banded ";
    if (look.m_cosmeticColourEffect == CosmeticColourEffect::GRADIENT)
        return shine + "Spectral ";
    return look.m_shiny ? shine : "Classic ";
}

std::string CosmeticContainer::GetDisplayName(const Cosmetic& cosmetic, bool forSaleUse, bool displayCategory) const {
    return FormatName(cosmetic, forSaleUse, GetDescription(cosmetic), m_displayName, displayCategory ? " Card" : "");
}

bool CosmeticContainer::GetIsThisCosmetic(const Cosmetic& cosmetic) const {
    return MakeCosmetic().GetIsSameID(cosmetic);
}

// Shine changes fastest, then sale, then colour effect, which makes four combinations for each
// effect before invalid ones are dropped. Reordering the loops would change which look a daily
// draw lands on.
CosmeticList CosmeticContainer::GetPermutations(bool allowPlain) const {
    CosmeticList looks;
    PlayerCosmetic look = MakeCosmetic();
    for (const CosmeticColourEffect effect : GetEnumValues<CosmeticColourEffect>()) {
        for (const bool onSale : {false, true}) {
            for (const bool shiny : {false, true}) {
                look.m_cosmeticColourEffect = effect;
                look.m_onSale = onSale;
                look.m_shiny = shiny;
                AddPermutation(looks, look, allowPlain);
            }
        }
    }
    return looks;
}

// Sets just what identifies the skin and leaves the rest at its defaults.
PlayerCosmetic CosmeticContainer::MakeCosmetic() const {
    PlayerCosmetic look;
    look.m_id = m_id;
    look.m_cardSkin = m_cardSkin;
    return look;
}

void BackgroundCollectable::Describe(RecordTable<BackgroundCollectable>& table) {
    table.Field("m_skin", &BackgroundCollectable::m_skin)
        .Field("m_id", &BackgroundCollectable::m_id)
        .Field("m_displayName", &BackgroundCollectable::m_displayName);
}

std::string BackgroundCollectable::GetDescription(const Cosmetic& cosmetic) const {
    const int effect = static_cast<int>(dynamic_cast<const BackgroundCosmetic&>(cosmetic).m_effect);
    // An effect outside the table falls back to the first name, "Classic".
    return std::string(EFFECT_NAMES[GetInsideBounds(EFFECT_NAMES, effect) ? effect : 0]);
}

std::string BackgroundCollectable::GetDisplayName(const Cosmetic& cosmetic, bool forSaleUse,
                                                  bool displayCategory) const {
    // Unlike a card's, a background's description has no space at its end, so one is added here.
    return FormatName(cosmetic, forSaleUse, GetDescription(cosmetic) + " ", m_displayName,
                      displayCategory ? " Background" : "");
}

bool BackgroundCollectable::GetIsThisCosmetic(const Cosmetic& cosmetic) const {
    return MakeCosmetic().GetIsSameID(cosmetic);
}

CosmeticList BackgroundCollectable::GetPermutations(bool allowPlain) const {
    CosmeticList looks;
    BackgroundCosmetic look = MakeCosmetic();
    // Two of the six named effects are used, each with and without the sale, so at most four looks
    // come out. This agrees with MAX_BACKGROUND_VARIATIONS, which does not count the sale.
    for (const BackgroundEffectType effect : {BackgroundEffectType::NORMAL, BackgroundEffectType::RADIANT}) {
        for (const bool onSale : {false, true}) {
            look.m_effect = effect;
            look.m_onSale = onSale;
            AddPermutation(looks, look, allowPlain);
        }
    }
    return looks;
}

BackgroundCosmetic BackgroundCollectable::MakeCosmetic() const {
    BackgroundCosmetic look;
    look.m_id = m_id;
    look.m_skin = m_skin;
    return look;
}

void CosmeticCatalogue::Describe(RecordTable<CosmeticCatalogue>& table) {
    table.Field("m_cosmeticContainers", &CosmeticCatalogue::m_cosmeticContainers)
        .Field("m_backgrounds", &CosmeticCatalogue::m_backgrounds);
}

const CosmeticCatalogue& CosmeticCatalogue::Get() {
    // Built on the first call and kept for the rest of the run, so pointers to its skins stay
    // good. A failed load is tried again on the next call.
    static const auto catalogue = LoadTable<CosmeticCatalogue>("config/cosmetics.json");
    return catalogue;
}

const CosmeticContainer* CosmeticCatalogue::GetCardContainer(CardSkin cardSkin) const {
    return FindBy(m_cosmeticContainers, cardSkin, &CosmeticContainer::m_cardSkin);
}

const BackgroundCollectable* CosmeticCatalogue::GetBackgroundCollectable(BackgroundSkin skin) const {
    return FindBy(m_backgrounds, skin, &BackgroundCollectable::m_skin);
}

// The concrete type decides which list is searched. A cosmetic that is neither a card look nor a
// background throws std::bad_cast, while an unlisted skin gives null.
const CosmeticProperties* CosmeticCatalogue::GetCosmeticProperties(const Cosmetic& cosmetic) const {
    if (const auto* look = dynamic_cast<const PlayerCosmetic*>(&cosmetic))
        return GetCardContainer(look->m_cardSkin);
    return GetBackgroundCollectable(dynamic_cast<const BackgroundCosmetic&>(cosmetic).m_skin);
}

// The looks are cloned afresh on each call, so a caller may change them, as the gift draw does
// with m_used, without touching the catalogue. Adding a skin or moving one in the file shifts the
// positions that the seeded draw picks from.
CosmeticList CosmeticCatalogue::GetPotentialCosmetics() const {
    CosmeticList looks;
    for (const CosmeticContainer& skin : m_cosmeticContainers)
        std::ranges::move(skin.GetPermutations(false), std::back_inserter(looks));
    for (const BackgroundCollectable& skin : m_backgrounds)
        std::ranges::move(skin.GetPermutations(false), std::back_inserter(looks));
    return looks;
}

} // namespace glyph
