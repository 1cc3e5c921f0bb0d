#include "ui/hud/HudTab.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/HudScreen.h"

namespace glyph {

void HudTab::Describe(ComponentTable<HudTab>& table) {
    table.OptionalRef("tabButton", &HudTab::m_tabButton)
        .OptionalRef("tabVisuals", &HudTab::m_visuals)
        .Operation("OnTabButtonPressed", &HudTab::OnTabButtonPressed);
}

void HudTab::OnLoaded() {
    m_hudScreen = ScreenManager::Instance().GetScreen<HudScreen>();
    m_hudScreen->RegisterHudTab(*this);
}

void HudTab::SetTabIndex(int index) {
    if (m_tabButton)
        m_tabButton->SetAnchoredPosition({HudScreen::GetTabOffset(index), m_tabButton->GetAnchoredPosition().y});
}

void HudTab::OnTabButtonPressed() {
    if (m_hudScreen)
        m_hudScreen->SelectTab(*this, false);
}

void HudTab::SetSelected(bool isSelected) {
    if (auto* animator = GetNode().GetComponent<Animator>())
        animator->SetBool("selected", isSelected);
    if (isSelected)
        GetNode().SetAsLastSibling();
}

bool HudTab::GetIsSelected() const {
    return m_hudScreen && m_hudScreen->GetCurrentTab() == this;
}

HudScreen* HudTab::GetHudScreen() const {
    return m_hudScreen;
}

void HudTab::OnLateUpdate() {
    // The sheet stays while the drawer closes, so that it can fold away.
    if (m_visuals && m_hudScreen && (GetIsSelected() || !m_hudScreen->GetIsAnimatingOut()))
        m_visuals->SetActive(GetIsSelected());
}

} // namespace glyph
