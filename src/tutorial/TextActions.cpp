#include "tutorial/TextActions.h"

#include "engine/scene/World.h"
#include "engine/script/ScriptMachine.h"

namespace glyph::tutorial {

void DisplayTextAction::Read(ScriptReader& reader) {
    reader.Read("cleanupOnComplete", m_cleanupOnComplete)
        .Read("tutorialDisplayAnchor", m_tutorialDisplayAnchor)
        .ReadEvent("completeEvent", m_completeEvent)
        .ForEachChild("TextPopup", [this](ScriptReader& step) { m_textPopups.emplace_back().Read(step); });
}

void DisplayTextAction::OnEnter() {
    TextPopupManager::Instance().Initialize(m_textPopups, this);
}

void DisplayTextAction::OnExit() {
    TextPopupManager* manager = TextPopupManager::Find();
    if (!manager)
        return;
    manager->OnActionExit(*this);
    // A sequence that another action has started since holds the panel now: that one takes it down.
    if (m_cleanupOnComplete && !World::Get().GetIsQuitRequested() && !manager->GetCurrentAction())
        manager->DismissTextPopups();
}

void DisplayTextAction::Complete() {
    Finish();
    SendEvent(m_completeEvent);
}
REGISTER_SCRIPT_ACTION(DisplayTextAction);

namespace {

// <HideTextAction/>
class HideTextAction final : public ScriptAction {
    void OnEnter() override {
        // Only its own script's text: another script's, taken away mid-sequence, would wait for a Continue that no
        // longer shows.
        TextPopupManager* manager = TextPopupManager::Find();
        const DisplayTextAction* current = manager ? manager->GetCurrentAction() : nullptr;
        if (manager && (!current || &current->GetMachine() == &GetMachine()))
            manager->DismissTextPopups();
        Finish();
    }
};
REGISTER_SCRIPT_ACTION(HideTextAction);

} // namespace

} // namespace glyph::tutorial
