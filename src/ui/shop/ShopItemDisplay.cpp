/*
 * Fills whichever parts a display has from a loose item, and keeps the item for the buttons placed
 * under that display. The buttons hold no item themselves: they look it up through their parents
 * at each use, so they follow whatever the display was last given. The buy button and the upgrade
 * marker poll the player's progress instead of listening for changes.
 */
#include "ui/shop/ShopItemDisplay.h"

#include "core/Numbers.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "progress/PlayerProgress.h"
#include "ui/shop/ShopScreen.h"

namespace glyph {

REGISTER_COMPONENT(ShopItemDisplay);
REGISTER_COMPONENT(BuyableShopItemDisplay);
REGISTER_COMPONENT(EquipItemButton);
REGISTER_COMPONENT(BuyItemButton);
REGISTER_COMPONENT(ToggleOnUpgradeAvailable);

void ShopItemDisplay::Describe(ComponentTable<ShopItemDisplay>& table) {
    table.OptionalRef("itemName", &ShopItemDisplay::m_nameText)
        .OptionalRef("itemIcon", &ShopItemDisplay::m_icon)
        .OptionalRef("itemColour", &ShopItemDisplay::m_colourImage);
}

void ShopItemDisplay::Initialize(const ShopItem& shopItem) {
    // The display keeps its own copy, so the buttons can still read the item once the caller's is
    // gone.
    m_shopItem = shopItem;
    if (m_nameText)
        m_nameText->SetText(shopItem.m_name);
    if (m_colourImage)
        m_colourImage->SetColour(shopItem.m_colour);
    if (m_icon) {
        m_icon->GetNode().SetActive(!shopItem.m_icon.empty());
        m_icon->SetSprite(shopItem.m_icon);
    }
}

void BuyableShopItemDisplay::Describe(ComponentTable<BuyableShopItemDisplay>& table) {
    using Self = BuyableShopItemDisplay;
    table.Inherit<ShopItemDisplay>()
        .OptionalRef("itemDescription", &Self::m_descriptionText)
        .OptionalRef("itemPrice", &Self::m_priceText)
        .Ref("itemPicture", &Self::m_parent);
}

void BuyableShopItemDisplay::Initialize(const ShopItem& shopItem, std::string_view displayTemplate) {
    ShopItemDisplay::Initialize(shopItem);
    // The former picture goes first, so a second call replaces it instead of adding another.
    m_parent->DestroyChildren();
    auto& picture = Instantiate<ShopItemDisplay>(displayTemplate, *m_parent);
    // Initialize is not virtual, so this fills only the name, icon and colour, even if the
    // template holds a derived display.
    picture.Initialize(shopItem);
    CanvasGroup::Of(picture.GetNode()).m_isTouchable = false;
    if (m_descriptionText)
        m_descriptionText->SetText(shopItem.m_description);
    if (m_priceText)
        m_priceText->SetText(FormatNumber(shopItem.m_price));
}

void EquipItemButton::Describe(ComponentTable<EquipItemButton>& table) {
    table.Inherit<UIButton>().OptionalRef("itemParticles", &EquipItemButton::m_particles);
}

// Null without a display above, or before that display has been given an item. The result points
// into the display's copy, so look it up afresh rather than keep it.
const ShopItem* EquipItemButton::FindItem() const {
    const auto* display = GetNode().GetComponentInParent<ShopItemDisplay>();
    return display && display->GetItem() ? &*display->GetItem() : nullptr;
}

void EquipItemButton::OnClick() {
    if (const ShopItem* item = FindItem(); item && m_particles) {
        m_particles->SetColour(item->m_colour);
        m_particles->Play();
    }
}

void BuyItemButton::OnLateUpdate() {
    const ShopItem* item = FindItem();
    // GetIsUnlocked answers true for every item, so only a power-up can pass. One priced at 50 is
    // greyed at 49 coins and can be pressed at 50. The item is tested first because the later
    // terms read through it.
    SetInteractable(item && (item->m_category == ShopItemCategory::POWERUP || !ShopScreen::GetIsUnlocked(*item)) &&
                    PlayerProgress::Instance().m_wallet.GetCoins() >= item->m_price);
}

void ToggleOnUpgradeAvailable::Describe(ComponentTable<ToggleOnUpgradeAvailable>& table) {
    table.Ref("upgradeMarker", &ToggleOnUpgradeAvailable::m_target);
}

void ToggleOnUpgradeAvailable::OnUpdate() {
    m_target->SetActive(PlayerProgress::Instance().m_shop.GetHasUpgradeAvailable());
}

} // namespace glyph
