// Where the player browses card skins and backgrounds, tries them on a live board, buys the day's deals, and equips
// what they own. One look is current at a time, and everything on the screen follows it.
#pragma once

#include "progress/collection/CosmeticList.h"
#include "ui/framework/TabScreen.h"

namespace glyph {

class Button;
class CollectionButton;
class CollectionPreview;
class CosmeticInventoryItem;
class CosmeticProperties;
class CosmeticVariantDisplay;
class Label;

// The look's entry in the catalogue, or the default skin of its category when it has none.
const CosmeticProperties& GetSkin(const Cosmetic& cosmetic);

class CollectionScreen : public TabScreen, public INotifiable {
public:
    static void Describe(ComponentTable<CollectionScreen>& table);

    CollectionScreen() : TabScreen(ScreenType::COLLECTION) {}

    void OnFocus() override;
    void OnLoseFocus() override;
    void SelectTab(TabType tab) override;
    int GetNotificationCount() override;

    // Makes the look current, and tries it on.
    void UpdateCosmetic(const Cosmetic& cosmetic);
    // The same, on the tab of its category.
    void SelectCosmetic(const Cosmetic& cosmetic);
    void OnCollectionButtonPressed(const CollectionButton& tile);
    void SetVariant(const CosmeticVariantDisplay& picker);
    void SetCosmeticEffect(CosmeticColourEffect effect);
    void OnBuyWithCoinsPressed();
    // One row a deal. Each card's thumbnail spells on from A; a background shows no letter and uses none up.
    void ShowDeals(const CosmeticList& deals);

private:
    void OnUpdate() override;

    void BuildTiles();
    void BuildPickers();
    void RefreshDailyDeals();
    // The first row of the same look.
    const CosmeticInventoryItem* FindDailyDeal(const Cosmetic& cosmetic) const;
    void UpdateSelected();
    void SnapToCurrent();
    void EquipSelected();
    void TogglePreview();

    Handle<CollectionPreview> m_preview;
    Handle<Node> m_dailyDealParent;
    Handle<Node> m_collectionParent;
    Handle<Node> m_backgroundParent;
    Handle<Node> m_variantParent;
    Handle<Label> m_selectedCosmeticTitle;
    Handle<Label> m_selectedCosmeticDescription;
    Handle<Label> m_availabilityText;
    Handle<Button> m_equipButton;
    Handle<Label> m_equipButtonLabel;
    Handle<Label> m_refreshText;

    std::vector<Handle<CosmeticInventoryItem>> m_dailyDeals;
    std::vector<Handle<CollectionButton>> m_cosmeticCollectionButtons;
    std::vector<Handle<CosmeticVariantDisplay>> m_variantButtons;
    std::shared_ptr<const Cosmetic> m_currentCosmetic;
    bool m_displayingPreview = true;
};

} // namespace glyph
