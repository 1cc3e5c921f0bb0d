// The two controls that a click alone works: the button, and the toggle that it turns on and off.
#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Control.h"

namespace glyph {

class Button : public Control {
public:
    static void Describe(ComponentTable<Button>& table);

    Event m_click;

private:
    void OnClicked(const PointerEvent&) override { m_click.Invoke(GetNode()); }
};

// Keeps its animator's parameter "on".
class Toggle : public Control {
public:
    static void Describe(ComponentTable<Toggle>& table);

    // Announces nothing: m_change is for what the player does.
    void SetIsOn(bool isOn);

    // Gives "true" or "false".
    Event m_change;

private:
    void OnClicked(const PointerEvent& event) override;
    void ShowState() override;

    bool m_isOn = false;
};

} // namespace glyph
