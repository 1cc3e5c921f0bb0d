// Where coins are spent on upgrades and characters, and characters are put into the slots of a mode.
//
// It owns two walkthroughs: the first purchase, which it starts when it opens with only that purchase allowed and tells
// "dismissTutorialText" once it is made, and the offer to show a feature that has just been unlocked.
#pragma once

#include "progress/content/UpgradeTable.h"
#include "rules/modes/GameMode.h"
#include "ui/framework/TabScreen.h"
#include "ui/framework/UIButton.h"

namespace glyph {

class Button;
class CharacterSelectElement;
class Label;
class ShopInventory;
class UpgradeDetails;
struct ShopItem;

class ShopScreen : public TabScreen, public INotifiable {
public:
    static void Describe(ComponentTable<ShopScreen>& table);

    ShopScreen() : TabScreen(ScreenType::SHOP) {}

    void OnFocus() override;
    void GoBack() override;
    // Also selects the best thing to buy there.
    void SelectTab(TabType tab) override;
    int GetTabNotificationCount(TabType tab) override;
    int GetNotificationCount() override;

    // Shows the tile's tab too.
    void OnItemSelected(ShopInventory& tile);
    // Shows the characters, with that slot of the mode ready to be filled.
    void CustomizeCharacter(GameMode gameMode, int slot = 0);

    // Buys the next level of the selected upgrade, if it can.
    void OnUpgradeSelectedItemPressed() { UpgradeSelectedItem(); }
    // Puts the selected character in the selected slot.
    void OnEquipPressed();

    // Every loose item is the player's as soon as the game has it; only a power-up is bought again and again.
    static bool GetIsUnlocked(const ShopItem& item);

private:
    void OnCreate() override;
    void OnDisable() override { m_walletChanged.reset(); }
    void OnLateUpdate() override;

    void BuildTiles();
    ShopInventory* GetShopInventory(const UpgradeContainer* upgrade) const;
    void StartTutorial();
    void SelectSuggestion(GameMode gameMode);
    void SnapTo(ShopInventory& tile);
    void Refresh();

    void UpgradeSelectedItem();
    void OnUnlockDismissed(const UpgradeContainer& upgrade, bool isFirstLevel);
    void OpenUnlockedFeature();
    void UpdateEquipButton();
    // "{0}" in the name stands for the selected upgrade's type.
    void SendShopDesignEvent(std::string_view name);
    void PlayExclamationSound();

    Handle<Node> m_upgradeParent;
    Handle<Node> m_characterParent;
    Handle<UpgradeDetails> m_details;
    Handle<CharacterSelectElement> m_characterSelectElement;
    Handle<Button> m_equipButton;
    Handle<Label> m_equipText;

    std::vector<Handle<ShopInventory>> m_shopUpgrades;
    // Where the upgrades' grid stood at the end of the last frame.
    float m_gridOffset = 0;
    Handle<ShopInventory> m_selectedUpgrade;
    // The upgrade last bought for the first time that has a tutorial game or a screen to offer, until it is opened.
    const UpgradeContainer* m_unlockedFeature = nullptr;
    bool m_inTutorial = false;
    Connection m_walletChanged;
};

// Greyed while the selected upgrade cannot be bought, yet it still answers a press with the upgrade's sound.
class BuyUpgradeButton : public UIButton {
public:
    bool GetCanSelect() const override { return GetIsEnabled(); }

private:
    void OnClick() override;
};

} // namespace glyph
