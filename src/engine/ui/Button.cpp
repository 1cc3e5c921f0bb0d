/*
 * Registers the two click-driven controls and their template fields; a toggle's click flips its
 * state, shows it on the animator and then invokes the change event.
 */
#include "engine/ui/Button.h"

#include "engine/scene/ComponentTable.h"

namespace glyph {

REGISTER_COMPONENT(Button);
REGISTER_COMPONENT(Toggle);

void Button::Describe(ComponentTable<Button>& table) {
    table.Inherit<Control>().Field("click", &Button::m_click);
}

void Toggle::Describe(ComponentTable<Toggle>& table) {
    table.Inherit<Control>().Field("on", &Toggle::SetIsOn).Field("change", &Toggle::m_change);
}

void Toggle::SetIsOn(bool isOn) {
    m_isOn = isOn;
    ShowState();
}

void Toggle::OnClicked(const PointerEvent&) {
    SetIsOn(!m_isOn);
    m_change.Invoke(GetNode(), m_isOn ? "true" : "false");
}

// Control also calls this when enabled, so "on" is set again.
void Toggle::ShowState() {
    Control::ShowState();
    SetParameter("on", m_isOn);
}

} // namespace glyph
