// The tests that a script makes of the board: the hint bubble, a held letter and a word spelled.
#include "board/groups/CardGroupVisualizer.h"
#include "board/hints/HintManager.h"
#include "board/input/InputController.h"
#include "engine/script/ConditionAction.h"
#include "engine/script/ScriptMachine.h"
#include "tutorial/Lookups.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/InputScreen.h"

namespace glyph::tutorial {
namespace {

// <GetIsHintPanelOpenAction targetState="hint-basic" everyFrame="true" onTrueEvent="Opened"/>
class GetIsHintPanelOpenAction final : public ConditionAction {
    void Read(ScriptReader& reader) override {
        reader.Read("targetState", m_targetState);
        ReadCondition(reader);
    }
    std::optional<bool> Test() override {
        const HintManager* hints = HintManager::Find();
        return (hints ? hints->GetDisplayState() : SpeechDisplayState::HIDDEN) == m_targetState;
    }

    SpeechDisplayState m_targetState = SpeechDisplayState::HIDDEN;
};
REGISTER_SCRIPT_ACTION(GetIsHintPanelOpenAction);

// <GetIsLetterSelected everyFrame="true" onTrueEvent="Holding"/>
class GetIsLetterSelected final : public ConditionAction {
    void Read(ScriptReader& reader) override { ReadCondition(reader); }
    void OnEnter() override {
        m_inputController = InputScreen::GetInputController();
        ConditionAction::OnEnter();
    }
    std::optional<bool> Test() override { return m_inputController && m_inputController->GetHasCardSelected(); }

    Handle<InputController> m_inputController;
};
REGISTER_SCRIPT_ACTION(GetIsLetterSelected);

// <IsWordSpelledAction targetWord="CAT" everyFrame="true" spelledEvent="Spelled"/>: the board's row holds the word.
// It looks after each frame, once the moves of the frame have been made, and not while the board is out of the
// player's hands, unless told to.
class IsWordSpelledAction final : public ConditionAction {
    void Read(ScriptReader& reader) override {
        reader.Read("targetWord", m_targetWord).Read("ignoreIfPlayerHasNoControl", m_ignoreIfPlayerHasNoControl);
        ReadCondition(reader, "spelledEvent", "notSpelledEvent");
        SetWantsLateUpdate(true);
    }
    void OnEnter() override {
        if (GetIsLooking())
            Evaluate();
        if (!m_everyFrame)
            Finish();
    }
    void OnUpdate() override {}
    void OnLateUpdate() override {
        if (m_everyFrame && GetIsLooking())
            Evaluate();
    }
    bool GetIsLooking() const {
        if (!m_ignoreIfPlayerHasNoControl)
            return true;
        const SceneLoader* loader = SceneLoader::Find();
        return (!loader || !loader->GetIsLoadingScene()) && ScreenManager::Exists() && InputScreen::GetCanSelect();
    }
    std::optional<bool> Test() override {
        const AnimatedState* view = FindRunningGame();
        return view && view->GetIsLoaded() &&
               view->GetBoardGroup().GetCurrentWord().find(m_targetWord.Get()) != std::string::npos;
    }

    ScriptValue<std::string> m_targetWord;
    bool m_ignoreIfPlayerHasNoControl = true;
};
REGISTER_SCRIPT_ACTION(IsWordSpelledAction);

} // namespace
} // namespace glyph::tutorial
