/*
 * Connects two attribute-driven buttons to navigation: one asks the screen manager for a named
 * screen, the other passes a back key press on as a click on its own node.
 */
#include "ui/framework/NavigationButtons.h"

#include "engine/scene/ComponentTable.h"
#include "engine/ui/EventSystem.h"
#include "ui/framework/ScreenManager.h"

namespace glyph {

REGISTER_COMPONENT(DisplayScreenButton);
REGISTER_COMPONENT(HardwareBackButton);

void DisplayScreenButton::Describe(ComponentTable<DisplayScreenButton>& table) {
    table.Field("opens", &DisplayScreenButton::m_screenName).Field("over", &DisplayScreenButton::m_opensOver);
}

void DisplayScreenButton::OnClick() {
    // The manager asks whether to hide the others, the attribute whether to keep them, hence the
    // negation.
    ScreenManager::Instance().LoadAndDisplayScreen(m_screenName, !m_opensOver);
}

void HardwareBackButton::Describe(ComponentTable<HardwareBackButton>& table) {
    table.Field("backKey", &HardwareBackButton::SetEnabled);
}

void HardwareBackButton::Toggle() {
    EventSystem::Click(GetNode());
}

} // namespace glyph
