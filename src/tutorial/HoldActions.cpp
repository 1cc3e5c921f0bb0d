// The actions that hold the board and the HUD for a script: the board's input, the turn bar and a button.
#include "board/game/BoardHud.h"
#include "engine/script/ScriptMachine.h"
#include "engine/ui/Control.h"
#include "tutorial/Lookups.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/InputScreen.h"

namespace glyph::tutorial {
namespace {

// <SetInputEnabledAction inputEnabled="false" everyFrame="false"/>: every frame, it holds the board so against
// whatever else would change it, for as long as its state lasts.
class SetInputEnabledAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("inputEnabled", m_inputEnabled).Read("everyFrame", m_everyFrame);
    }
    void OnEnter() override {
        Apply();
        if (!m_everyFrame)
            Finish();
    }
    void OnUpdate() override { Apply(); }
    void Apply() const { InputScreen::SetInputEnabled(m_inputEnabled.Get()); }

    ScriptValue<bool> m_inputEnabled = true;
    bool m_everyFrame = true;
};
REGISTER_SCRIPT_ACTION(SetInputEnabledAction);

// <SetCanPlayWord interactable="false"/>: the turn bar away, or back. Every frame, it keeps it so until the rest of
// its state has finished.
class SetCanPlayWord final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("interactable", m_interactable).Read("everyFrame", m_everyFrame);
        SetWantsLateUpdate(true);
    }
    void OnEnter() override {
        Apply();
        if (!m_everyFrame)
            Finish();
    }
    void OnLateUpdate() override {
        if (!m_everyFrame)
            return;
        Apply();
        if (GetMachine().GetHaveOthersFinished(*this))
            Finish();
    }
    void Apply() const {
        if (const AnimatedState* view = FindRunningGame())
            view->GetHud().SetTurnOptionsShown(m_interactable.Get());
    }

    ScriptValue<bool> m_interactable = true;
    bool m_everyFrame = true;
};
REGISTER_SCRIPT_ACTION(SetCanPlayWord);

// <SetButtonInteractable target="$HintsButton" interactable="false"/>
class SetButtonInteractable final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.Read("target", m_target).Read("interactable", m_interactable); }
    void OnEnter() override {
        if (Node* target = m_target.Get()) {
            if (auto* button = target->GetComponent<UIButton>())
                button->SetInteractable(m_interactable.Get());
            else if (auto* control = target->GetComponent<Control>())
                control->SetInteractable(m_interactable.Get());
        }
        Finish();
    }

    ScriptValue<Handle<Node>> m_target;
    ScriptValue<bool> m_interactable = true;
};
REGISTER_SCRIPT_ACTION(SetButtonInteractable);

} // namespace
} // namespace glyph::tutorial
