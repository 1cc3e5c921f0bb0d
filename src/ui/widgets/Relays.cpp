// Components that only templates name: each passes a click or a clip's event on, with no code of a screen's own.
#include "engine/scene/ComponentTable.h"
#include "ui/framework/UIButton.h"

namespace glyph {
namespace {

// Shows each of its targets that is hidden, and hides each that is shown.
class ToggleButton : public UIButton {
public:
    static void Describe(ComponentTable<ToggleButton>& table) { table.Field("toggles", &ToggleButton::m_targets); }

private:
    void OnClick() override {
        for (const std::string& name : m_targets) {
            if (Node* target = GetNode().GetParent()->Find(name))
                target->SetActive(!target->GetIsActive());
        }
    }

    // Looked for under the button's parent.
    std::vector<std::string> m_targets;
};

// Lets a shared clip or control end in calls that differ from template to template.
class FireEventComponent : public Component {
public:
    static void Describe(ComponentTable<FireEventComponent>& table) {
        table.Field("fires", &FireEventComponent::m_event).Operation("FireEvent", &FireEventComponent::FireEvent);
    }

private:
    void FireEvent() { m_event.Invoke(GetNode()); }

    Event m_event;
};

} // namespace

REGISTER_COMPONENT(ToggleButton);
REGISTER_COMPONENT(FireEventComponent);

} // namespace glyph
