/*
 * Ties one tab to the HUD's drawer. On loading it registers with the HudScreen, which from then on
 * hands it its index, its row's drop and its selection. A press on the button goes back to the
 * screen, which decides whether the drawer opens or closes, and each late update shows or hides
 * the sheet to match the screen's current tab.
 */
#include "ui/hud/HudTab.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/ui/LayoutElement.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/HudScreen.h"

namespace glyph {

void HudTab::Describe(ComponentTable<HudTab>& table) {
    // Both are optional, so a tab may have no button or no sheet, and the methods below test for
    // them.
    table.OptionalRef("tabButton", &HudTab::m_tabButton)
        .OptionalRef("tabVisuals", &HudTab::m_visuals)
        .Operation("OnTabButtonPressed", &HudTab::OnTabButtonPressed);
}

void HudTab::OnLoaded() {
    m_hudScreen = ScreenManager::Instance().GetScreen<HudScreen>();
    m_hudScreen->RegisterHudTab(*this);
}

void HudTab::SetTabIndex(int index) {
    // Only x is set: index 2 gives 2 * 50 + 9 = 109. The height belongs to the row, which
    // SetRowDrop moves.
    if (m_tabButton)
        m_tabButton->SetAnchoredPosition({HudScreen::GetTabOffset(index), m_tabButton->GetAnchoredPosition().y});
}

void HudTab::SetRowDrop(float drop) {
    if (!m_tabButton)
        return;
    Node& row = *m_tabButton->GetParent();
    row.SetAnchoredPosition({row.GetAnchoredPosition().x, -drop});
    const bool isLowered = drop > 0;
    if (!m_visuals || (!isLowered && !m_sheetPlace))
        return;
    auto* wishes = m_visuals->GetComponent<LayoutElement>();
    // Saved once, before the first change, so that raising the row can restore it. A tab that was
    // never lowered has returned above.
    if (!m_sheetPlace)
        m_sheetPlace = SheetPlace{m_visuals->GetPivot(), m_visuals->GetAnchoredPosition(),
                                  wishes ? wishes->m_min[1] : std::nullopt};
    // A lowered sheet reaches the edge whatever it holds, so that it hides the partner's plate whole or not at all.
    // The template's own greatest height, for a sheet under the edge, comes back as the display turns.
    const float bottom = drop - SHEET_GAP;
    // With a pivot of 0 the sheet stands on its lower edge. A drop of 175 gives a bottom of 169:
    // the sheet is placed at -169 and held to a height of 169, so its top comes out at 0, level
    // with the drawer's edge.
    const Vec2 pivot = isLowered ? Vec2(m_sheetPlace->m_pivot.x, 0) : m_sheetPlace->m_pivot;
    const Vec2 place = isLowered ? Vec2(m_sheetPlace->m_place.x, -bottom) : m_sheetPlace->m_place;
    const std::optional<float> least = isLowered ? std::optional(bottom) : m_sheetPlace->m_least;
    const bool isResized = wishes && (wishes->m_min[1] != least || (isLowered && wishes->m_max.y != bottom));
    // HudScreen calls this on every update, so without this return the layout would be invalidated
    // each time.
    if (pivot == m_visuals->GetPivot() && place == m_visuals->GetAnchoredPosition() && !isResized)
        return;
    m_visuals->SetPivot(pivot);
    m_visuals->SetAnchoredPosition(place);
    if (wishes) {
        wishes->m_min[1] = least;
        if (isLowered)
            wishes->m_max.y = bottom;
    }
    m_visuals->InvalidateLayout();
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

// Selection decides except during closing, when an unselected sheet is left as it is until
// OnTabsAnimateOutComplete clears the flag.
void HudTab::OnLateUpdate() {
    // The sheet stays while the drawer closes, so that it can fold away.
    if (m_visuals && m_hudScreen && (GetIsSelected() || !m_hudScreen->GetIsAnimatingOut()))
        m_visuals->SetActive(GetIsSelected());
}

} // namespace glyph
