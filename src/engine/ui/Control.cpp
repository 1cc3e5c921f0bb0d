/*
 * Turns pointer calls and focus changes into booleans on the node's animator, and passes a click
 * to OnClicked only while interaction is allowed. The focus itself is held by the EventSystem, so
 * a control only asks for it and reads it back.
 */
#include "engine/ui/Control.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace glyph {

void Control::Describe(ComponentTable<Control>& table) {
    table.Field("interactable", &Control::SetInteractable);
}

bool Control::GetIsInteractable() const {
    return m_isInteractable && CanvasGroup::GetAllowsInteraction(GetNode());
}

void Control::SetInteractable(bool isInteractable) {
    if (std::exchange(m_isInteractable, isInteractable) == isInteractable)
        return;
    if (!isInteractable) {
        m_isPressed = false;
        SetFocus(false);
    }
    // A control that isn't running shows nothing now; OnEnable catches up.
    if (GetIsActiveAndEnabled())
        ShowState();
}

bool Control::GetHasFocus() const {
    return EventSystem::Find() && EventSystem::Find()->GetFocus() == this;
}

void Control::SetFocus(bool hasFocus) {
    // The comparison keeps a control that lacks the focus from clearing another's when it lets go.
    if (EventSystem::Find() && hasFocus != GetHasFocus())
        EventSystem::Find()->SetFocus(hasFocus ? this : nullptr);
}

void Control::OnPointerDown(const PointerEvent&) {
    m_isPressed = GetIsInteractable();
    ShowState();
    s_pressed.Emit(*this);
}

void Control::OnPointerUp(const PointerEvent&) {
    m_isPressed = false;
    ShowState();
    s_released.Emit(*this);
}

void Control::OnPointerClick(const PointerEvent& event) {
    if (GetIsInteractable())
        OnClicked(event);
}

void Control::OnPointerHover(bool isOver) {
    m_isHovered = isOver;
    ShowState();
}

void Control::OnFocusChanged(bool hasFocus) {
    SetParameter("focused", hasFocus);
}

void Control::ShowState() {
    SetParameter("pressed", m_isPressed);
    SetParameter("hovered", m_isHovered && m_isInteractable);
    SetParameter("disabled", !m_isInteractable);
}

void Control::SetParameter(std::string_view name, bool value) const {
    if (auto* animator = GetNode().GetComponent<Animator>())
        animator->SetBool(name, value);
}

void Control::OnEnable() {
    ShowState();
}

void Control::OnDisable() {
    // The EventSystem passes over components that aren't running, so the release or the end of the
    // hover might not arrive. Both flags are therefore cleared here.
    m_isPressed = m_isHovered = false;
    SetFocus(false);
}

} // namespace glyph
