/*
 * Lets the player try on, equip and buy cosmetics, with m_currentCosmetic as the look being tried
 * on. Tiles, deals, pickers and tabs all lead to UpdateCosmetic, which stores that look, sends it
 * to the preview and has UpdateSelected repaint every button and text. OnFocus clears the look,
 * starts the preview and lays out the deals before choosing a tab. SelectTab always ends by trying
 * something on, so the look is set again by the time the player can act.
 */
#include "ui/collection/CollectionScreen.h"

#include "board/game/DeveloperKeys.h"
#include "board/sound/SfxManager.h"
#include "core/RandomSource.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "progress/PlayerProgress.h"
#include "progress/content/CosmeticCatalogue.h"
#include "ui/collection/CollectionButtons.h"
#include "ui/collection/CollectionPreview.h"
#include "ui/collection/CosmeticVariantDisplay.h"
#include "ui/results/UnlockPopupScreen.h"
#include "ui/widgets/Toast.h"

#include <ranges>

namespace glyph {
namespace {

constexpr int MOST_DAYS_PREVIEWED = 100;

Collection& GetCollection() {
    return PlayerProgress::Instance().m_collection;
}

// The thumbnails run through the alphabet.
Tile GetPreviewTile(size_t index) {
    // Index 0 gives A, 25 gives Z and 26 starts again at A.
    return Tile(static_cast<char>('A' + index % 26));
}

} // namespace

REGISTER_COMPONENT(CollectionScreen);

const CosmeticProperties& GetSkin(const Cosmetic& cosmetic) {
    const CosmeticCatalogue& catalogue = CosmeticCatalogue::Get();
    const CosmeticProperties* skin = catalogue.GetCosmeticProperties(cosmetic);
    // A look missing from the catalogue borrows the skin a new player has in that category, so
    // callers always get a reference. That default skin has to be in the catalogue.
    return skin ? *skin : *catalogue.GetCosmeticProperties(PlayerEntry().GetCosmetic(cosmetic.GetCosmeticCategory()));
}

void CollectionScreen::Describe(ComponentTable<CollectionScreen>& table) {
    using Self = CollectionScreen;
    table.Inherit<TabScreen>()
        .Ref("preview", &Self::m_preview)
        .Ref("deals", &Self::m_dailyDealParent)
        .Ref("cards", &Self::m_collectionParent)
        .Ref("backgrounds", &Self::m_backgroundParent)
        .Ref("variants", &Self::m_variantParent)
        .Ref("selectedTitle", &Self::m_selectedCosmeticTitle)
        .Ref("selectedDescription", &Self::m_selectedCosmeticDescription)
        .Ref("availability", &Self::m_availabilityText)
        .Ref("equip", &Self::m_equipButton)
        .Ref("equipText", &Self::m_equipButtonLabel)
        .Ref("countdown", &Self::m_refreshText)
        .Operation("EquipSelected", &Self::EquipSelected)
        .Operation("TogglePreview", &Self::TogglePreview);
}

void CollectionScreen::BuildTiles() {
    const auto addTile = [this](const CosmeticProperties& skin, Node& parent) {
        auto& tile = Instantiate<CollectionButton>("CollectionTile", parent);
        // The size is read before the tile is added, so the first one gets A. Backgrounds count on
        // from the cards: after ten card skins the first background has index 10.
        tile.Initialize(skin, GetPreviewTile(m_cosmeticCollectionButtons.size()));
        m_cosmeticCollectionButtons.emplace_back(tile);
    };
    for (const CosmeticContainer& skin : CosmeticCatalogue::Get().m_cosmeticContainers)
        addTile(skin, *m_collectionParent);
    for (const BackgroundCollectable& skin : CosmeticCatalogue::Get().m_backgrounds)
        addTile(skin, *m_backgroundParent);

    BuildPickers();
}

// From the last look to the first, so that the richest comes first.
void CollectionScreen::BuildPickers() {
    // Cards are listed before backgrounds and the whole list is walked backwards. Cards c1, c2 and
    // backgrounds b1, b2 thus give pickers in the order b2, b1, c2, c1.
    CosmeticList variants = GetSkin(GetDefaultCosmetic()).GetPermutations(true);
    std::ranges::copy(GetSkin(GetDefaultBackground()).GetPermutations(true), std::back_inserter(variants));
    for (const auto& variant : variants | std::views::reverse) {
        // Looks marked as on sale get no picker.
        if (variant->m_onSale)
            continue;
        const CosmeticCategory category = variant->GetCosmeticCategory();
        // The two templates below cover only these categories. Another one stops here instead of
        // being drawn as a background.
        if (category != CosmeticCategory::CARD && category != CosmeticCategory::BACKGROUND)
            throw std::runtime_error(fmt::format("Cosmetic of type not implemented: {}", ToString(category)));
        const bool isCard = category == CosmeticCategory::CARD;
        m_variantButtons.emplace_back(
            Instantiate<CosmeticVariantDisplay>(isCard ? "CardVariant" : "BackgroundVariant", *m_variantParent));
        m_variantButtons.back()->Initialize(*variant);
    }
}

void CollectionScreen::OnFocus() {
    // Read before the base class handles the focus, which may change the answer. Focus regained
    // while the screen is already showing keeps the look and the tab.
    const bool wasShowing = GetIsShowing();
    TabScreen::OnFocus();
    if (wasShowing)
        return;
    // The tiles and pickers are built once and reused on later visits.
    if (m_cosmeticCollectionButtons.empty())
        BuildTiles();

    // Comes before the deals and the tab, because both set looks on the preview's entry and Start
    // would overwrite them.
    m_preview->Start(PlayerProgress::Instance().m_profile.GetPlayerEntry());
    // New deals are what the menu's badge has promised.
    const bool showsDeals = GetSelectedTab() == TabType::MAX || GetNotificationCount() > 0;
    // Forgetting the last visit's look makes ShowDeals try on the first deal, even if it is the
    // same one.
    m_currentCosmetic = nullptr;
    // The notification count was read above, before this refresh can clear it.
    RefreshDailyDeals();
    SelectTab(showsDeals ? TabType::COSMETIC_DEALS : GetSelectedTab());
}

void CollectionScreen::OnLoseFocus() {
    // Ends the preview game and brings the menu's camera back, so the next visit starts from the
    // player's own looks.
    m_preview->Stop();
    TabScreen::OnLoseFocus();
}

int CollectionScreen::GetNotificationCount() {
    return PlayerProgress::Instance().m_dailyDeals.GetNotificationCount();
}

void CollectionScreen::OnUpdate() {
    PlayerProgress& progress = PlayerProgress::Instance();
    // Deals that change while the screen is open are laid out again without waiting for a new
    // focus.
    if (GetNotificationCount() > 0)
        RefreshDailyDeals();
    else if (GetDeveloperKeyDown(Key::R))
        ShowDeals(progress.m_dailyDeals.PreviewDeals(progress.m_random.Range(0, MOST_DAYS_PREVIEWED)));
    m_refreshText->SetText(progress.m_dailyDeals.GetRefreshText());
    // A look picked while the board is busy would only wait in line.
    const bool canSwitch = m_preview->GetCanSwitchCosmetic();
    for (CosmeticVariantDisplay* picker : m_variantButtons)
        picker->SetInteractable(canSwitch);
}

void CollectionScreen::RefreshDailyDeals() {
    ShowDeals(PlayerProgress::Instance().m_dailyDeals.RefreshDailyDeals());
}

void CollectionScreen::ShowDeals(const CosmeticList& deals) {
    // The rows and the handles to them go together, so no handle is left pointing at a destroyed
    // row.
    m_dailyDealParent->DestroyChildren();
    m_dailyDeals.clear();
    size_t letters = 0;
    for (const auto& deal : deals) {
        auto& row = Instantiate<CosmeticInventoryItem>("DealRow", *m_dailyDealParent);
        const bool isCard = deal->GetCosmeticCategory() == CosmeticCategory::CARD;
        // Only cards use up a letter: a card, a background and a card get A, none and B.
        row.Initialize(deal, isCard ? std::optional(GetPreviewTile(letters++)) : std::nullopt);
        m_dailyDeals.emplace_back(row);
        // The row is already in the list, so the names count from Deal1.
        row.GetNode().SetName(fmt::format("Deal{}", m_dailyDeals.size()));
    }
    // The first deal is tried on as soon as the deals are drawn.
    if (!m_dailyDeals.empty() &&
        !(m_currentCosmetic && m_dailyDeals.front()->GetCosmetic().GetIsSame(*m_currentCosmetic)))
        UpdateCosmetic(m_dailyDeals.front()->GetCosmetic());
    // Applies the open tab's rules to the new rows. With no deals and no look yet, the choice is
    // left to the SelectTab call in OnFocus.
    if (m_currentCosmetic)
        SelectTab(GetSelectedTab());
}

const CosmeticInventoryItem* CollectionScreen::FindDailyDeal(const Cosmetic& cosmetic) const {
    // Deals are matched by exact look and not by skin. The row returned lasts until the next
    // ShowDeals destroys it.
    const auto deal =
        std::ranges::find_if(m_dailyDeals, [&](const auto& row) { return row->GetCosmetic().GetIsSame(cosmetic); });
    return deal != m_dailyDeals.end() ? deal->Get() : nullptr;
}

void CollectionScreen::SelectTab(TabType tab) {
    TabScreen::SelectTab(tab);
    m_variantParent->SetActive(tab != TabType::COSMETIC_DEALS);
    // The deals show what is tried on when it is one of them, and leave the player's own look on the board otherwise.
    if (const CosmeticInventoryItem* deal = m_currentCosmetic ? FindDailyDeal(*m_currentCosmetic) : nullptr;
        deal && tab == TabType::COSMETIC_DEALS)
        return UpdateCosmetic(deal->GetCosmetic());
    const bool isBackgrounds = tab == TabType::COSMETIC_BACKGROUNDS;
    // The preview's entry remembers the last look tried on in each category, so returning to the
    // cards after trying a background brings back the last card. The deals tab falls back to the
    // card.
    UpdateCosmetic(m_preview->GetCosmetic(isBackgrounds ? CosmeticCategory::BACKGROUND : CosmeticCategory::CARD));
    if (tab != TabType::COSMETIC_DEALS)
        SnapToCurrent();
}

void CollectionScreen::SnapToCurrent() {
    // Tiles may have been made or shown moments ago, so their positions are settled before one is
    // scrolled into view.
    Layout::Rebuild(GetNode());
    for (const CollectionButton* tile : m_cosmeticCollectionButtons) {
        if (tile->GetCosmeticProperties().GetIsThisCosmetic(*m_currentCosmetic))
            tile->GetNode().GetComponentInParent<ScrollView>()->Reveal(tile->GetNode(), false);
    }
}

void CollectionScreen::SelectCosmetic(const Cosmetic& cosmetic) {
    // The preview is told first because SelectTab tries on whatever the preview holds for the
    // tab's category. The other way round, the previous look would come back.
    m_preview->SwitchCosmetic(cosmetic);
    const bool isCard = cosmetic.GetCosmeticCategory() == CosmeticCategory::CARD;
    SelectTab(isCard ? TabType::COSMETIC_COLLECTION : TabType::COSMETIC_BACKGROUNDS);
}

void CollectionScreen::OnCollectionButtonPressed(const CollectionButton& tile) {
    // Pressing the tile of the skin already being tried on does nothing, so a variant the player
    // has picked isn't replaced by the tile's own look.
    if (!tile.GetCosmeticProperties().GetIsThisCosmetic(*m_currentCosmetic))
        UpdateCosmetic(*tile.GetCosmetic());
}

// A look that the player lacks but the deals offer is tried on as the deal, which is what its purchase then buys.
void CollectionScreen::SetVariant(const CosmeticVariantDisplay& picker) {
    const auto look = picker.GetAppliedEffect(*m_currentCosmetic);
    // A picker with no result for the current look leaves it as it is.
    if (!look)
        return;
    const CosmeticInventoryItem* deal = GetCollection().GetSameCosmetic(*look) ? nullptr : FindDailyDeal(*look);
    UpdateCosmetic(deal ? deal->GetCosmetic() : *look);
}

void CollectionScreen::SetCosmeticEffect(CosmeticColourEffect effect) {
    // Works on a clone, so the current look stays untouched until UpdateCosmetic replaces it. A
    // look that isn't a PlayerCosmetic fails the cast and nothing happens.
    if (const auto card = std::dynamic_pointer_cast<PlayerCosmetic>(m_currentCosmetic->Clone())) {
        card->m_cosmeticColourEffect = effect;
        // The clone carries the flags of the look it came from, which say nothing about the new
        // effect. If the player does own the result, UpdateCosmetic puts the collection's record
        // in its place.
        card->m_onSale = card->m_owned = false;
        UpdateCosmetic(*card);
    }
}

void CollectionScreen::UpdateCosmetic(const Cosmetic& cosmetic) {
    // Done before the repaint, so that tiles no longer count this look as new.
    GetCollection().MarkUsed(cosmetic);
    const auto entry = GetCollection().GetSameCosmetic(cosmetic);
    // The collection's own record is preferred when there is one. The clone is made before the
    // preview is switched, because SelectTab passes a reference into the preview's entry, which
    // that switch changes.
    m_currentCosmetic = (entry ? *entry : cosmetic).Clone();
    m_preview->SwitchCosmetic(*m_currentCosmetic);
    UpdateSelected();
}

void CollectionScreen::UpdateSelected() {
    const Cosmetic& current = *m_currentCosmetic;
    for (CosmeticInventoryItem* row : m_dailyDeals)
        row->Refresh(current);
    for (CollectionButton* tile : m_cosmeticCollectionButtons)
        tile->Refresh(current);
    for (CosmeticVariantDisplay* picker : m_variantButtons)
        picker->Refresh(current);

    const bool isOwned = GetCollection().GetIsOwned(current);
    const bool isEquipped = GetCollection().GetIsCosmeticEquipped(current);
    m_selectedCosmeticTitle->SetText(GetSkin(current).GetDisplayName(current, false, true));
    m_selectedCosmeticDescription->SetText(GetSkin(current).GetDescription(current));
    // The equip button and the availability text take turns: an owned look shows the button,
    // disabled if it is already worn, and any other shows where to find it.
    m_equipButton->GetNode().SetActive(isOwned);
    m_equipButton->SetInteractable(!isEquipped);
    m_equipButtonLabel->SetText(isEquipped ? "Equipped" : "Equip");
    m_availabilityText->GetNode().SetActive(!isOwned);
    m_availabilityText->SetText(FindDailyDeal(current) ? "<style=HL>In today's deals!</style>"
                                                       : "Look out for it\nin the deals");
}

void CollectionScreen::EquipSelected() {
    // A look that is only being tried on can't be equipped.
    if (!GetCollection().GetIsOwned(*m_currentCosmetic))
        return;
    GetCollection().EquipCosmetic(*m_currentCosmetic);
    // The preview already wears the look, so only the buttons and texts need repainting.
    UpdateSelected();
}

void CollectionScreen::OnBuyWithCoinsPressed() {
    // SelectCosmetic replaces m_currentCosmetic, so this pointer keeps the bought look for the
    // popup and the sound that follow.
    const auto cosmetic = m_currentCosmetic;
    // A purchase that fails ends with the message and leaves the look and the tab unchanged.
    if (!GetCollection().BuyCosmetic(*cosmetic))
        return Toast::Instance().Show("Not enough coins. Level up to earn more!");

    // Moves from the deals to the tab that holds the new look, where it can be equipped.
    SelectCosmetic(*cosmetic);
    UnlockPopupScreen::Show({.m_title = GetSkin(*cosmetic).GetDisplayName(*cosmetic, false, true),
                             .m_description = GetSkin(*cosmetic).GetDescription(*cosmetic),
                             .m_cosmetic = cosmetic});
    SfxManager::Instance().PlaySoundWith(Sfx::UPGRADE, MUSIC_CHORD_PARAM,
                                         static_cast<float>(cosmetic->GetStarRating()));
}

void CollectionScreen::TogglePreview() {
    m_displayingPreview = !m_displayingPreview;
    // Folding only sets an animator flag. The preview isn't stopped here.
    m_preview->GetNode().Require<Animator>().SetBool("folded", !m_displayingPreview);
}

} // namespace glyph
