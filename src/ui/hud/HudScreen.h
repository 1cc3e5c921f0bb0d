// The screen that stands behind every game, with the buttons that are always there and the drawer of tabs.
#pragma once

#include "ui/framework/UIScreen.h"

namespace glyph {

class HudTab;

class HudScreen : public UIScreen {
public:
    static void Describe(ComponentTable<HudScreen>& table);

    HudScreen() : UIScreen(ScreenType::HUD) {}

    void OnFocus() override;
    // Other screens open over it.
    void OnLoseFocus() override {}
    void FadeOut() { ForceDisable(); }
    // Destroys the tabs, and shuts the drawer at once.
    void Cleanup();
    // Of the HUD's own rectangle, in the interface's units. The books pile up no higher than the screen's height less
    // this.
    float GetHudHeight() const;
    float GetHudHeightShare() const;

    void RegisterHudTab(HudTab& tab);
    // Destroys it. The others keep their places.
    void UnregisterHudTab(HudTab& tab);
    // How far below the drawer's top edge its tabs' buttons stand, in the interface's units.
    float GetTabRowDrop() const;
    static float GetTabOffset(int index) { return static_cast<float>(index) * TAB_PITCH + TAB_MARGIN; }
    float GetTotalTabOffset() const { return static_cast<float>(m_hudTabs.size()) * TAB_PITCH; }

    // Unless forced, selecting the open tab closes the drawer.
    void SelectTab(HudTab& tab, bool force);
    // The callback runs once the drawer is closed.
    void DismissTabs(std::function<void()> onClosed = {});
    void HideAllTabs();

    HudTab* GetCurrentTab() const;
    bool GetIsDisplayingTabs() const;
    bool GetIsAnimatingOut() const { return m_animatingOutTabs; }
    Node* GetHintsButton() const { return m_hintsButton; }
    Node* GetDictionaryButton() const { return m_dictionaryButton; }

private:
    static constexpr float TAB_PITCH = 50;
    static constexpr float TAB_MARGIN = 9;
    static constexpr float TAB_HEIGHT = 50;

    void OnUpdate() override;

    void SetCurrentTab(HudTab* current);
    void OnTabsAnimateInComplete();
    void OnTabsAnimateOutComplete();

    Handle<Node> m_gameHudDisplay;
    Handle<Node> m_dictionaryButton;
    Handle<Node> m_hintsButton;
    // The band that the HUD takes up: the whole display, unless the template names another.
    Handle<Node> m_hudXform;
    // Its node is the tabs' parent.
    Handle<Animator> m_tabAnimator;

    std::vector<Handle<HudTab>> m_hudTabs;
    Handle<HudTab> m_currentTab;
    bool m_animatingOutTabs = false;
    std::vector<std::function<void()>> m_onCloseCallbacks;
};

} // namespace glyph
