// A choice of one among several texts, which open as a list over everything else.
#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Control.h"

namespace glyph {

class Label;

// The open list is the template DropdownList: a button that covers the canvas, with the nodes "Panel" and "Options"
// under it. Each option is a DropdownOption: a button with a label, and the parameter "selected".
class Dropdown : public Control {
public:
    static void Describe(ComponentTable<Dropdown>& table);

    void SetOptions(const std::vector<std::string>& options);
    int GetValue() const { return m_value; }
    // Clamped. Announces nothing: m_change is for what the player does.
    void SetValue(int index);

    // Gives the index.
    Event m_change;

private:
    void OnClicked(const PointerEvent& event) override;
    void OnCreate() override;
    bool GetKeepsFocusAt(const Node& pressed) const override { return m_list && pressed.GetIsUnder(*m_list); }
    void OnFocusChanged(bool hasFocus) override;
    void OnKeystroke(const Keystroke& keystroke) override;

    void Open();
    void PlaceList() const;
    void Choose(int index);

    Handle<Label> m_caption;
    std::vector<std::string> m_options;
    int m_value = 0;
    Handle<Node> m_list;
    std::vector<Connection> m_listClicks;
};

} // namespace glyph
