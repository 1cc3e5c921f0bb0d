// The base of buttons, toggles and all else that can be pressed. It has no look of its own: it keeps the parameters
// "pressed", "hovered", "focused" and "disabled" of the animator on its node, and the clips do the rest.
#pragma once

#include "engine/input/Input.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Node.h"

namespace glyph {

class Control : public Component, public PressHandler {
public:
    static void Describe(ComponentTable<Control>& table);

    // For what every control does alike, such as its sounds: each press and each release, clicked or not, and
    // whether or not the control is interactable.
    static inline Signal<Control&> s_pressed;
    static inline Signal<Control&> s_released;

    // False also while a canvas group above says so.
    bool GetIsInteractable() const;
    void SetInteractable(bool isInteractable);
    bool GetIsPressed() const { return m_isPressed; }

    bool GetHasFocus() const;
    // Takes the keyboard, or lets go of it.
    void SetFocus(bool hasFocus);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerHover(bool isOver) override;

protected:
    friend class EventSystem;

    // Only while it is interactable.
    virtual void OnClicked(const PointerEvent&) {}

    // Whether a press on that node leaves the keyboard with this control.
    virtual bool GetKeepsFocusAt(const Node& pressed) const { return pressed.GetIsUnder(GetNode()); }
    virtual void OnFocusChanged(bool hasFocus);
    virtual void OnKeystroke(const Keystroke&) {}

    virtual void ShowState();
    void SetParameter(std::string_view name, bool value) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_isInteractable = true;
    bool m_isPressed = false;
    bool m_isHovered = false;
};

} // namespace glyph
