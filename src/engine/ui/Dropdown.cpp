/*
 * Ties the open list to the keyboard focus: a click asks for the focus, and OnFocusChanged builds
 * the list or destroys it. A choice, a click on the cover, Escape, new options and a display
 * change close it by giving up the focus.
 */
#include "engine/ui/Dropdown.h"

#include "engine/animation/Animator.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace glyph {
namespace {

// Between the list and both its control and the canvas's edges.
constexpr float LIST_MARGIN = 6;

} // namespace

REGISTER_COMPONENT(Dropdown);

void Dropdown::Describe(ComponentTable<Dropdown>& table) {
    table.Inherit<Control>()
        .Field("options", &Dropdown::SetOptions)
        .Field("value", &Dropdown::SetValue)
        .Field("change", &Dropdown::m_change)
        .Ref("dropdownCaption", &Dropdown::m_caption);
}

void Dropdown::SetOptions(const std::vector<std::string>& options) {
    // The open list shows the old options, so it closes first. SetValue then clamps the kept index
    // to the new ones and rewrites the caption.
    SetFocus(false);
    m_options = options;
    SetValue(m_value);
}

void Dropdown::SetValue(int index) {
    // The lower bound is applied last, so that no options give 0 rather than -1. With three
    // options, 5 becomes 2.
    m_value = std::max(std::min(index, static_cast<int>(m_options.size()) - 1), 0);
    if (m_caption)
        m_caption->SetText(m_options.empty() ? "" : m_options[m_value]);
}

void Dropdown::OnClicked(const PointerEvent&) {
    SetFocus(!m_options.empty());
}

void Dropdown::OnCreate() {
    SetValue(m_value);
    Listen(World::Get().m_displayChanged, [this] { SetFocus(false); });
}

void Dropdown::OnFocusChanged(bool hasFocus) {
    Control::OnFocusChanged(hasFocus);
    if (hasFocus)
        return Open();
    m_listClicks.clear();
    if (Node* list = std::exchange(m_list, nullptr))
        list->Destroy();
}

void Dropdown::OnKeystroke(const Keystroke& keystroke) {
    if (keystroke.m_key == Key::ESCAPE) {
        Input::ConsumeKey(Key::ESCAPE);
        SetFocus(false);
    }
}

void Dropdown::Open() {
    auto& cover = Instantiate<Button>("DropdownList", GetNode().GetComponentInParent<Canvas>()->GetNode());
    m_list = cover.GetNode();
    // The cover is part of the list, so GetKeepsFocusAt keeps the focus on a press there; its
    // click has to give it up.
    m_listClicks.push_back(cover.m_click.Connect([this] { SetFocus(false); }));
    for (int index = 0; index < static_cast<int>(m_options.size()); ++index) {
        Node& option = Instantiate("DropdownOption", *m_list->Find("Options"));
        option.GetComponentInChildren<Label>()->SetText(m_options[index]);
        option.Require<Animator>().SetBool("selected", index == m_value);
        m_listClicks.push_back(option.Require<Button>().m_click.Connect([this, index] { Choose(index); }));
    }
    PlaceList();
}

// Under the control, and as much higher as it takes to stay on the canvas.
void Dropdown::PlaceList() const {
    Node& panel = *m_list->Find("Panel");
    // Brings the control into the list's own space, where the room is measured too.
    const Rect control = m_list->GetWorldTransform().GetInverse().Apply(GetNode().GetWorldBounds());
    const Rect room = m_list->GetRect().Inset({LIST_MARGIN, LIST_MARGIN, LIST_MARGIN, LIST_MARGIN});

    // The width is settled first, because the height is measured at that width.
    Vec2 size(std::min(std::max(control.m_size.x, Layout::MeasureWidth(panel).m_preferred), room.m_size.x), 0);
    size.y = std::min(Layout::MeasureHeight(panel, size.x).m_preferred, room.m_size.y);
    // Lines up the right edges, with the list below. A control ending at x 300 with its bottom at
    // y 50 wants a 240 by 120 list at (60, -76).
    const Vec2 wanted(control.GetMax().x - size.x, control.m_min.y - LIST_MARGIN - size.y);
    panel.SetSizeDelta(size);
    panel.SetLocalPosition(glm::max(glm::min(wanted, room.GetMax() - size), room.m_min) + size * panel.GetPivot());
}

void Dropdown::Choose(int index) {
    // Compared before SetValue overwrites the value. Choosing the current option closes the list
    // without invoking the event.
    const bool isChange = index != m_value;
    SetFocus(false);
    SetValue(index);
    if (isChange)
        m_change.Invoke(GetNode(), std::to_string(index));
}

} // namespace glyph
