/*
 * Draws the two kinds of cosmetic button and passes their clicks to the CollectionScreen above
 * them. A skin's tile works out afresh which of the skin's looks to show, while a deal's row keeps
 * the one look it was given. Initialize has to run first on both, since the other methods read
 * what it stores. Refresh then repaints them against the look being tried on.
 */
#include "ui/collection/CollectionButtons.h"

#include "board/looks/CosmeticPreview.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "progress/PlayerProgress.h"
#include "progress/content/CosmeticCatalogue.h"
#include "ui/collection/CollectionScreen.h"

namespace glyph {
namespace {

constexpr const char* EQUIPPED_TEXT = "<style=GOLD>Equipped</style>";
constexpr std::string_view STAR_SPRITE = "<sprite=2>";

Collection& GetCollection() {
    return PlayerProgress::Instance().m_collection;
}

// A card stands free with room around it, and a background fills its frame.
void ShowThumbnail(Component& owner, CosmeticPreview& preview, const Cosmetic& cosmetic, std::optional<Tile> tile) {
    preview.Show(cosmetic, tile);
    owner.GetNode().Require<Animator>().SetBool("card", cosmetic.GetCosmeticCategory() == CosmeticCategory::CARD);
}

} // namespace

REGISTER_COMPONENT(CollectionButton);
REGISTER_COMPONENT(CosmeticInventoryItem);

void CollectionButton::Describe(ComponentTable<CollectionButton>& table) {
    table.Inherit<UIButton>()
        .Ref("thumbnail", &CollectionButton::m_previewImage)
        .Ref("name", &CollectionButton::m_nameText)
        .Ref("unlockedShare", &CollectionButton::m_fillBar);
}

void CollectionButton::Initialize(const CosmeticProperties& skin, Tile tile) {
    // Only the address is kept, so the skin's properties have to outlive the tile.
    m_cosmeticProperties = &skin;
    m_tile = std::move(tile);
    GetNode().SetName(skin.m_displayName);
}

std::shared_ptr<Cosmetic> CollectionButton::GetCosmetic() const {
    const CosmeticProperties& skin = *m_cosmeticProperties;
    // The worn look comes from the player's entry as a clone, so the caller gets an object of its
    // own.
    if (GetCollection().GetIsCosmeticEquipped(skin))
        return PlayerProgress::Instance().m_profile.GetPlayerEntry().GetCosmetic(skin.GetCosmeticCategory()).Clone();

    const CosmeticList& owned = GetCollection().GetUnlockedCosmetics();
    // Takes the first owned look of this skin that is not yet marked used, in the collection's
    // order.
    const auto unseen =
        std::ranges::find_if(owned, [&](const auto& look) { return !look->m_used && skin.GetIsThisCosmetic(*look); });
    // With no unseen look the skin's first permutation is the starting point, so a skin needs at
    // least one.
    return GetCollection().GetFirstCosmeticOfType(unseen != owned.end() ? **unseen
                                                                        : *skin.GetPermutations(true).front());
}

void CollectionButton::Refresh(const Cosmetic& current) {
    const CosmeticProperties& skin = *m_cosmeticProperties;
    // Worked out on each refresh, because equipping, buying or trying on a look can change the
    // answer.
    const auto cosmetic = GetCosmetic();
    const bool isEquipped = GetCollection().GetIsCosmeticEquipped(skin);
    ShowThumbnail(*this, *m_previewImage, *cosmetic, m_tile);
    m_nameText->SetText(isEquipped ? EQUIPPED_TEXT : skin.GetDisplayName(*cosmetic, false, false));
    m_fillBar->SetProgress(GetCollection().GetUnlockPercentage(skin));

    auto& animator = GetNode().Require<Animator>();
    // Compares skins and not exact looks, so the tile stays selected while another variant of its
    // skin is tried on.
    animator.SetBool("selected", skin.GetIsThisCosmetic(current));
    animator.SetBool("locked", !GetCollection().GetIsOwned(*cosmetic));
    // A worn skin is never marked new, whatever its look's m_used says.
    animator.SetBool("new", !isEquipped && !cosmetic->m_used);
}

void CollectionButton::OnClick() {
    // A tile outside a CollectionScreen ignores the click.
    if (auto* screen = GetNode().GetComponentInParent<CollectionScreen>())
        screen->OnCollectionButtonPressed(*this);
}

void CosmeticInventoryItem::Describe(ComponentTable<CosmeticInventoryItem>& table) {
    using Self = CosmeticInventoryItem;
    table.Inherit<UIButton>()
        .Ref("thumbnail", &Self::m_previewImage)
        .Ref("name", &Self::m_nameText)
        .Ref("description", &Self::m_descriptionText)
        .Ref("stars", &Self::m_starsText)
        .Ref("buy", &Self::m_buyWithCoinsButton)
        .Ref("price", &Self::m_coinsButtonLabel)
        .Operation("OnBuyWithCoinsPressed", &Self::OnBuyWithCoinsPressed);
}

void CosmeticInventoryItem::Initialize(std::shared_ptr<Cosmetic> cosmetic, std::optional<Tile> tile) {
    m_cosmetic = std::move(cosmetic);
    // The picture, name, price and stars are set once here. Refresh only touches what depends on
    // the collection or on the look being tried on.
    ShowThumbnail(*this, *m_previewImage, *m_cosmetic, tile);
    m_nameText->SetText(GetSkin(*m_cosmetic).GetDisplayName(*m_cosmetic, false, false));
    m_coinsButtonLabel->SetText(GetCurrencyText(m_cosmetic->GetCoinsPrice()));

    std::string stars;
    // A rating of 3 writes the sprite tag three times, and a rating of 0 leaves the text empty.
    for (int star = 0; star < m_cosmetic->GetStarRating(); ++star)
        stars += STAR_SPRITE;
    m_starsText->SetText(stars);
}

void CosmeticInventoryItem::Refresh(const Cosmetic& current) {
    const bool isOwned = GetCollection().GetIsOwned(*m_cosmetic);
    // Tested before ownership, so that a worn look reads as equipped and not merely as owned.
    if (GetCollection().GetIsCosmeticEquipped(*m_cosmetic))
        m_descriptionText->SetText(EQUIPPED_TEXT);
    else
        m_descriptionText->SetText(isOwned ? "Owned" : GetSkin(*m_cosmetic).GetDescription(*m_cosmetic));
    m_buyWithCoinsButton->SetInteractable(!isOwned);
    // An exact match is needed here, unlike on a skin's tile, because the row stands for a single
    // look.
    GetNode().Require<Animator>().SetBool("selected", m_cosmetic->GetIsSame(current));
}

void CosmeticInventoryItem::OnClick() {
    PlayerProgress::Instance().m_analytics.SendDesignEvent(
        fmt::format("DailyDeal:{}:Selected", m_cosmetic->GetProductID()));
    if (auto* screen = GetNode().GetComponentInParent<CollectionScreen>())
        screen->UpdateCosmetic(*m_cosmetic);
}

void CosmeticInventoryItem::OnBuyWithCoinsPressed() {
    PlayerProgress::Instance().m_analytics.SendDesignEvent(
        fmt::format("CosmeticInventoryItem:{}:OnBuyWithCoinsPressed", m_cosmetic->GetProductID()));
    if (auto* screen = GetNode().GetComponentInParent<CollectionScreen>()) {
        // The screen buys whatever it is trying on, not the row that was pressed. The deal has to
        // become the current look first, or another one would be bought.
        screen->UpdateCosmetic(*m_cosmetic);
        screen->OnBuyWithCoinsPressed();
    }
}

} // namespace glyph
