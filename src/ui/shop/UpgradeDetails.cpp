/*
 * Keeps a pointer to the selected upgrade and fills the panel from it. Show stores the pointer and
 * sets the texts that depend on the upgrade alone, then calls Refresh for those that depend on the
 * player's progress; Clear drops the pointer and goes through Refresh too. With no upgrade,
 * Refresh stops after switching to the prompt, so the code after that point can rely on the
 * pointer.
 */
#include "ui/shop/UpgradeDetails.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "progress/PlayerProgress.h"
#include "ui/menu/ModePreferences.h"
#include "ui/shop/ShopInventory.h"
#include "ui/widgets/TyperText.h"
#include "ui/widgets/UpgradeTickParent.h"

namespace glyph {

REGISTER_COMPONENT(UpgradeDetails);

void UpgradeDetails::Describe(ComponentTable<UpgradeDetails>& table) {
    using Self = UpgradeDetails;
    table.Ref("icon", &Self::m_icon)
        .Ref("title", &Self::m_titleText)
        .Ref("level", &Self::m_levelText)
        .Ref("ticks", &Self::m_ticks)
        .Ref("description", &Self::m_descriptionText)
        .Ref("power", &Self::m_upgradePowerText)
        .Ref("price", &Self::m_priceText)
        .Ref("buy", &Self::m_upgradeButton)
        .Ref("prompt", &Self::m_prompt);
}

void UpgradeDetails::Show(const UpgradeContainer& upgrade) {
    // Compares addresses, not contents. The panel keeps only the pointer, so the container must
    // outlive its selection.
    const bool isSame = std::exchange(m_upgrade, &upgrade) == &upgrade;
    m_icon->Show(upgrade);
    m_titleText->SetText(upgrade.m_title);
    m_descriptionText->SetText(upgrade.m_description);
    Refresh();

    auto& typer = m_descriptionText->GetNode().Require<TyperText>();
    isSame ? typer.SkipToMax() : typer.StartAnim();
    GetNode().Require<Animator>().Restart("Text_UpgradePower_AnimIn");
}

void UpgradeDetails::Clear() {
    m_upgrade = nullptr;
    Refresh();
}

void UpgradeDetails::ShowContent(bool hasUpgrade) {
    for (Node* child : GetNode().GetChildren()) {
        // With an upgrade, the prompt compares true != true and hides while its siblings show;
        // without one, both results flip.
        if (child->GetName() != "TipPlace")
            child->SetActive((child == m_prompt.Get()) != hasUpgrade);
    }
}

void UpgradeDetails::Refresh() {
    ShowContent(m_upgrade);
    if (!m_upgrade)
        return;
    const UpgradeShop& shop = PlayerProgress::Instance().m_shop;
    // Gives the level that the level and price texts need, so it comes before them.
    const int level = ShowOwnedLevels(*m_ticks, *m_upgrade);
    m_levelText->SetText(level > 0 ? fmt::format("Level {}", level) : "Locked");
    m_upgradePowerText->SetText(shop.GetUpgradePowerText(m_upgrade->m_upgradeType));
    m_priceText->SetText(GetPriceText(level));
    m_upgradeButton->SetInteractable(shop.GetCanUpgrade(m_upgrade->m_upgradeType));
}

std::string UpgradeDetails::GetPriceText(int level) const {
    if (m_upgrade->GetCategory() == UpgradeCategory::CHARACTER && !GetHasCharactersUnlocked())
        return "<style=HL>Characters</style> upgrade required";
    // A negative cost means that no level is left to buy. At level 0 the price reads as an unlock,
    // from 1 on as an upgrade.
    const int price = m_upgrade->GetUpgradeCost(level);
    return price < 0 ? "Max" : (level > 0 ? "Upgrade " : "Unlock ") + GetCurrencyText(price);
}

} // namespace glyph
