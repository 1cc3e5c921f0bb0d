/*
 * Draws an upgrade as a shop tile, with a disc, a title and a tick for each owned level, and turns
 * its state into flags for the Animator. Initialize has to come before Refresh, which reads the
 * upgrade through the pointer stored there. ShopScreen refreshes its tiles when it gains focus and
 * again when the wallet changes. A press goes up to that screen, which answers through
 * SetSelected.
 */
#include "ui/shop/ShopInventory.h"

#include "board/looks/CharacterLook.h"
#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "engine/render/Slab.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"
#include "ui/framework/ScreenManager.h"
#include "ui/menu/ModeSelectScreen.h"
#include "ui/shop/ShopScreen.h"
#include "ui/widgets/UpgradeTickParent.h"

namespace glyph {

REGISTER_COMPONENT(UpgradeIcon);
REGISTER_COMPONENT(ShopInventory);

void UpgradeIcon::Describe(ComponentTable<UpgradeIcon>& table) {
    table.Ref("disc", &UpgradeIcon::m_disc)
        .Ref("image", &UpgradeIcon::m_image)
        .Ref("faceParent", &UpgradeIcon::m_faceParent);
}

void UpgradeIcon::Show(const UpgradeContainer& upgrade) {
    const bool isCharacter = upgrade.GetCategory() == UpgradeCategory::CHARACTER;
    // A face needs a paler ground than its own colour.
    m_disc->SetColour(Colour::Parse(upgrade.m_color).WithAlpha(isCharacter ? 0.3f : 1));
    // Both are switched on every call, so one icon can show an upgrade and then a character
    // without leaving the earlier picture behind.
    m_image->GetNode().SetActive(!isCharacter);
    m_faceParent->SetActive(isCharacter);
    if (!isCharacter)
        return m_image->SetSprite(upgrade.m_icon);
    if (!m_face)
        m_face = Instantiate<CharacterFace>("UpgradeFace", *m_faceParent);
    m_face->SetCharacter(upgrade.GetCharacterType());
}

int ShowOwnedLevels(UpgradeTickParent& ticks, const UpgradeContainer& upgrade) {
    // The cap keeps the ticks within the bar: an owned level of 5 with a maximum of 3 lights 3 of
    // 3.
    const int level =
        std::min(PlayerProgress::Instance().m_wallet.GetUpgradeLevel(upgrade.m_upgradeType), upgrade.GetMaxLevel());
    ticks.Initialize(level, upgrade.GetMaxLevel(), std::array{GetLipColour(Colour::Parse(upgrade.m_color))});
    return level;
}

void ShopInventory::Describe(ComponentTable<ShopInventory>& table) {
    table.Inherit<UIButton>()
        .Ref("title", &ShopInventory::m_titleText)
        .Ref("icon", &ShopInventory::m_icon)
        .Ref("ticks", &ShopInventory::m_ticks);
}

void ShopInventory::Initialize(const UpgradeContainer& upgrade) {
    // Only the address is kept, so the upgrade must outlive the tile. ShopScreen also finds a tile
    // by comparing this address, so a copy of the upgrade would not match.
    m_upgradeContainer = &upgrade;
    GetNode().SetName(ToString(upgrade.m_upgradeType));
    m_titleText->SetText(upgrade.m_title);
    m_icon->Show(upgrade);
}

void ShopInventory::Refresh() {
    const UpgradeShop& shop = PlayerProgress::Instance().m_shop;
    const int level = ShowOwnedLevels(*m_ticks, *m_upgradeContainer);

    // "maxUpgraded" says that nothing can be bought here now, save that a character already owned is not so marked
    // while the modes are being chosen. The star marks a full bar alone, and not a price out of reach.
    auto& animator = GetNode().Require<Animator>();
    const bool canUpgrade = shop.GetCanUpgrade(m_upgradeContainer->m_upgradeType);
    const auto* modes = ScreenManager::Instance().GetScreen<ModeSelectScreen>();
    const bool isOwnedWhileModesShow =
        m_upgradeContainer->GetCategory() == UpgradeCategory::CHARACTER && level > 0 && modes && modes->GetIsShowing();
    animator.SetBool("hasUpgradeAvailable", canUpgrade);
    // For a character owned at level 1 of 1, this is true while the modes are hidden and false
    // while they show; "levelsFull" is true in both cases.
    animator.SetBool("maxUpgraded", !canUpgrade && !isOwnedWhileModesShow);
    animator.SetBool("levelsFull", level >= m_upgradeContainer->GetMaxLevel());
}

void ShopInventory::SetSelected(bool isSelected) {
    GetNode().Require<Animator>().SetBool("selected", isSelected);
}

// Outside a ShopScreen a press does nothing.
void ShopInventory::OnClick() {
    if (auto* shop = GetNode().GetComponentInParent<ShopScreen>())
        shop->OnItemSelected(*this);
}

} // namespace glyph
