// A screen with tabs, and the buttons that choose among them.
#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

namespace glyph {

// Marks the page of a tab: tabPage="shop-upgrades" on any element of a tabbed screen.
class TabReference : public Component {
public:
    static constexpr bool IS_IMPLIED = true;
    static void Describe(ComponentTable<TabReference>& table);

    TabType m_tabType = TabType::MAX;
};

class TabScreen : public UIScreen {
public:
    static void Describe(ComponentTable<TabScreen>& table);

    // Shows that tab's page alone, and marks its button. A screen extends it to fill the page.
    virtual void SelectTab(TabType tab);
    TabType GetSelectedTab() const { return m_selectedTab; }
    virtual int GetTabNotificationCount(TabType) { return 0; }

protected:
    using UIScreen::UIScreen;

private:
    TabType m_selectedTab = TabType::MAX;
};

class TabButton : public UIButton {
public:
    static void Describe(ComponentTable<TabButton>& table);

    TabType GetTabType() const { return m_tabType; }
    void SetTabType(TabType tab) { m_tabType = tab; }
    void SetSelected(bool isSelected);
    // Whether its badge shows.
    virtual bool GetCanUpgrade() const;

protected:
    void OnClick() override;
    void OnUpdate() override;

private:
    // The nearest tab screen above it, looked for until there is one.
    TabScreen* FindTargetScreen() const;

    TabType m_tabType = TabType::MAX;
    Handle<Node> m_notificationDisplay;
    mutable Handle<TabScreen> m_targetScreen;
};

} // namespace glyph
