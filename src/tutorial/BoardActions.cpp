// The actions that hold the board and the HUD for a script, wait for them, and hand their parts to its variables.
#include "board/game/ActionPlayer.h"
#include "board/input/InputController.h"
#include "core/Log.h"
#include "engine/script/ScriptMachine.h"
#include "engine/ui/Control.h"
#include "tutorial/Lookups.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/UIButton.h"
#include "ui/highlights/HighlightScreen.h"
#include "ui/objectives/ObjectiveModePiece.h"
#include "ui/tabs/CascadePreviewPiece.h"

namespace glyph::tutorial {

// Holds the board's input, the turn bar, buttons and screens as a script asks, stores interface
// nodes in its variables, or makes it wait. An action does its work in OnEnter and either calls
// Finish there or goes on through OnUpdate or OnLateUpdate until its condition is met. The game,
// its view and the screens are mostly looked up again at each use, so an absent one is passed over
// rather than kept as a stale pointer. The waits for input and for highlights share
// GetIsBoardInputEnabled, which decides whether the board is the player's.
bool GetIsBoardInputEnabled() {
    const GameStateManager* game = GameStateManager::Find();
    const InputController* input = game ? game->GetInputController() : nullptr;
    // No game or no controller counts as disabled, so a wait for inputEnabled="false" is met at
    // once where there is no board.
    if (!input || !input->GetCanSelect())
        return false;
    // The controller may allow selection before the turn has been shown as the player's or while a
    // scene still loads. Without a view these tests are skipped.
    if (const AnimatedState* view = game->GetCurrentAnimatedState()) {
        const SceneLoader* loader = SceneLoader::Find();
        if (!view->GetIsYourTurnAnimated() || !view->GetIsLoaded() || (loader && loader->GetIsLoadingScene()))
            return false;
    }
    // The replay of the last turn makes the answer false even when all the above would allow
    // input.
    const ScreenManager* screens = ScreenManager::Find();
    return !screens || !screens->GetIsDisplayingScreen(ScreenType::LAST_TURN_REPLAY);
}

namespace {

// <SetInputEnabledAction inputEnabled="false" everyFrame="false"/>: every frame, it holds the board so against
// whatever else would change it, for as long as its state lasts.
class SetInputEnabledAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("inputEnabled", m_inputEnabled).Read("everyFrame", m_everyFrame);
    }
    void OnEnter() override {
        // Applied on entry too, so that the board is not left as it was until the first update.
        Apply();
        if (!m_everyFrame)
            Finish();
    }
    void OnUpdate() override { Apply(); }
    void Apply() const {
        const GameStateManager* game = GameStateManager::Find();
        if (InputController* input = game ? game->GetInputController() : nullptr)
            input->SetInputEnabled(m_inputEnabled.Get());
    }

    ScriptValue<bool> m_inputEnabled = true;
    // While this is true the action never calls Finish itself, so its state has to end by some
    // other means.
    bool m_everyFrame = true;
};
REGISTER_SCRIPT_ACTION(SetInputEnabledAction);

// <SetCanPlayWord interactable="false"/>: the turn bar away, or back. Every frame, it keeps it so until the rest of
// its state has finished.
class SetCanPlayWord final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("interactable", m_interactable).Read("everyFrame", m_everyFrame);
        // Asked for whatever everyFrame says, which is why OnLateUpdate tests it again.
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
        // Applied before the test below, so that the last frame is held as well.
        Apply();
        // The action leaves itself out of the question, since it could not finish while waiting
        // for itself.
        if (GetMachine().GetHaveOthersFinished(*this))
            Finish();
    }
    // Finishing undoes nothing: the turn bar stays as last set until something else changes it.
    void Apply() const {
        if (const AnimatedState* view = FindView())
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
            // A UIButton takes precedence: on a node that has both, the Control is not touched.
            if (auto* button = target->GetComponent<UIButton>())
                button->SetInteractable(m_interactable.Get());
            else if (auto* control = target->GetComponent<Control>())
                control->SetInteractable(m_interactable.Get());
        }
        // Outside the test, so that an empty target or a node with neither component does not hold
        // up the script.
        Finish();
    }

    ScriptValue<Handle<Node>> m_target;
    ScriptValue<bool> m_interactable = true;
};
REGISTER_SCRIPT_ACTION(SetButtonInteractable);

// <DisplayScreenAction targetScreen="shop" hideOtherScreens="false"/>
class DisplayScreenAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Require("targetScreen")
            .Read("targetScreen", m_targetScreen)
            .Read("hideOtherScreens", m_hideOtherScreens);
    }
    void OnEnter() override {
        // Finished first, so the action is already done when the screen is displayed, and a screen
        // that does not exist is logged rather than waited for.
        Finish();
        if (!ScreenManager::Instance().DisplayScreen(m_targetScreen, m_hideOtherScreens.Get()))
            Log::Error("Script {} asks for the screen {}, which there is none of", GetMachine().GetName(),
                       ToString(m_targetScreen));
    }

    ScreenType m_targetScreen = ScreenType::BLANK;
    ScriptValue<bool> m_hideOtherScreens = true;
};
REGISTER_SCRIPT_ACTION(DisplayScreenAction);

// <SetCascadePreviewPiece target="$Preview"/>: the lines of the cascade preview, for an arrow or a frame.
class SetCascadePreviewPiece final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.Require("target").Read("target", m_target); }
    void OnEnter() override {
        const auto* preview = ScreenManager::Instance().GetPiece<CascadePreviewPiece>();
        // The target is written here, not read. With no preview it becomes an empty handle instead
        // of keeping an earlier node.
        m_target.Set(Handle<Node>(preview ? preview->GetTextParent() : nullptr));
        Finish();
    }

    ScriptValue<Handle<Node>> m_target;
};
REGISTER_SCRIPT_ACTION(SetCascadePreviewPiece);

// <StoreAdventureModeHintArea targetVar="$Objectives"/>
class StoreAdventureModeHintArea final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.Require("targetVar").Read("targetVar", m_targetVar); }
    void OnEnter() override {
        const auto* objectives = ScreenManager::Instance().GetPiece<AdventureModePiece>();
        // Empty when there is no such piece; a SetButtonInteractable given that variable then does
        // nothing.
        m_targetVar.Set(Handle<Node>(objectives ? objectives->GetHintsTutorialArea() : nullptr));
        Finish();
    }

    ScriptValue<Handle<Node>> m_targetVar;
};
REGISTER_SCRIPT_ACTION(StoreAdventureModeHintArea);

// <WaitForInputEnabledAction inputEnabled="true" completeEvent="Ready"/>: until the player has the board, or has it
// no longer.
class WaitForInputEnabledAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("inputEnabled", m_inputEnabled)
            .Read("everyFrame", m_everyFrame)
            .ReadEvent("completeEvent", m_completeEvent);
    }
    void OnEnter() override {
        Evaluate();
        // With everyFrame false this is a single test: the action finishes either way, but the
        // event goes out only on a match. Asked for "true" during the last turn's replay, it
        // finishes without an event.
        if (!m_everyFrame)
            Finish();
    }
    void OnUpdate() override { Evaluate(); }
    void Evaluate() {
        if (GetIsBoardInputEnabled() == m_inputEnabled.Get()) {
            // Finished before the event is sent, so that whatever the event sets off finds this
            // action done.
            Finish();
            SendEvent(m_completeEvent);
        }
    }

    ScriptValue<bool> m_inputEnabled = true;
    bool m_everyFrame = true;
    std::string m_completeEvent;
};
REGISTER_SCRIPT_ACTION(WaitForInputEnabledAction);

// <WaitForHighlightAction/>: until a turn has been played and the highlights tab is there to be shown.
class WaitForHighlightAction final : public ScriptAction {
    void OnEnter() override { Evaluate(); }
    void OnUpdate() override { Evaluate(); }
    void Evaluate() {
        const AnimatedState* view = FindView();
        const ScreenManager* screens = ScreenManager::Find();
        // GetIsBoardInputEnabled can be true with no view or no screen manager, so both are tested
        // before they are used. At 0 turns elapsed the wait goes on; at 1 it ends once the board
        // is the player's again.
        if (GetIsBoardInputEnabled() && view && view->GetIsLoaded() && screens && screens->GetPiece<HighlightTab>() &&
            view->GetActionPlayer().GetTurnsElapsed() > 0)
            Finish();
    }
};
REGISTER_SCRIPT_ACTION(WaitForHighlightAction);

// <WaitForUnlockPopupDismissalAction completeEvent="Dismissed"/>: until the unlock popup has come and gone.
class WaitForUnlockPopupDismissalAction final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.ReadEvent("completeEvent", m_completeEvent); }
    void OnEnter() override {
        // Looked up only on entry, so the screen must exist by then: without it m_displayed never
        // becomes true and the wait does not end.
        m_unlockPopupScreen = ScreenManager::Instance().FindScreen(ScreenType::UNLOCK_POPUP);
        Evaluate();
    }
    void OnUpdate() override { Evaluate(); }
    void Evaluate() {
        // Being hidden counts only after being seen. Over frames of hidden, shown, shown, hidden,
        // the first does nothing, the second sets m_displayed and the fourth finishes. A popup
        // already up on entry counts as seen.
        if (m_unlockPopupScreen && m_unlockPopupScreen->GetNode().GetIsActiveInHierarchy()) {
            m_displayed = true;
        } else if (m_displayed) {
            Finish();
            SendEvent(m_completeEvent);
        }
    }
    // If m_displayed stayed true, a second run would finish at once, before its popup had
    // appeared.
    void Reset() override {
        m_unlockPopupScreen = nullptr;
        m_displayed = false;
    }

    std::string m_completeEvent;
    Handle<UIScreen> m_unlockPopupScreen;
    bool m_displayed = false;
};
REGISTER_SCRIPT_ACTION(WaitForUnlockPopupDismissalAction);

} // namespace
} // namespace glyph::tutorial
