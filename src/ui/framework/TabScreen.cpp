/*
 * Switches the pages of a tabbed screen and keeps its buttons in step with them. A click on a
 * TabButton goes to the tab screen above it, whose SelectTab shows or hides each page and marks
 * each button by comparing tab types. Pages and buttons are looked up afresh at every selection.
 */
#include "ui/framework/TabScreen.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"

namespace glyph {

REGISTER_COMPONENT(TabReference);
REGISTER_COMPONENT(TabButton);

void TabReference::Describe(ComponentTable<TabReference>& table) {
    table.Field("tabPage", &TabReference::m_tabType);
}

void TabScreen::Describe(ComponentTable<TabScreen>& table) {
    table.Inherit<UIScreen>().Operation("SelectTab", &TabScreen::SelectTab);
}

// A tab that no page carries leaves all the pages found hidden.
void TabScreen::SelectTab(TabType tab) {
    m_selectedTab = tab;
    for (const auto* page : GetNode().GetComponentsInChildren<TabReference>())
        page->GetNode().SetActive(page->m_tabType == tab);
    for (auto* button : GetNode().GetComponentsInChildren<TabButton>())
        button->SetSelected(button->GetTabType() == tab);
}

void TabButton::Describe(ComponentTable<TabButton>& table) {
    table.Inherit<UIButton>()
        .Field("tab", &TabButton::m_tabType)
        .OptionalRef("tabBadge", &TabButton::m_notificationDisplay);
}

void TabButton::SetSelected(bool isSelected) {
    if (auto* animator = GetNode().GetComponent<Animator>())
        animator->SetBool("selected", isSelected);
}

// Searches only while the handle is empty, so a button without a tab screen above it searches
// again at each call.
TabScreen* TabButton::FindTargetScreen() const {
    if (!m_targetScreen)
        m_targetScreen = GetNode().GetComponentInParent<TabScreen>();
    return m_targetScreen;
}

bool TabButton::GetCanUpgrade() const {
    TabScreen* screen = FindTargetScreen();
    return screen && screen->GetTabNotificationCount(m_tabType) > 0;
}

void TabButton::OnClick() {
    if (TabScreen* screen = FindTargetScreen())
        screen->SelectTab(m_tabType);
}

// The count is polled here, so a screen need not announce a change.
void TabButton::OnUpdate() {
    if (m_notificationDisplay)
        m_notificationDisplay->SetActive(GetCanUpgrade());
}

} // namespace glyph
