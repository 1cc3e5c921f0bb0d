/*
 * Plays a script's tutorial texts one step at a time in the explanation panel and switches input
 * between the board and that panel. Initialize loads the panel once and starts Sequence, which
 * waits for the scene, runs Step for each text and then completes the action. Step waits on
 * m_typingCompleted and m_continued, which the typer's and the panel's callbacks set.
 * m_currentAction and m_currentText hold what is on show: OnLateUpdate rewrites the panel from
 * them, and OnActionExit compares the first to see whose sequence is playing. Further routines
 * wait for a match, a submitted turn or a word on the board.
 */
#include "tutorial/TextPopupManager.h"

#include "board/game/ActionPlayer.h"
#include "board/groups/CardGroupVisualizer.h"
#include "core/Log.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "engine/script/ScriptMachine.h"
#include "rules/actions/MatchAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/cards/CardGroupKinds.h"
#include "rules/modes/PuzzleModeManager.h"
#include "tutorial/Lookups.h"
#include "tutorial/TextActions.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/InputScreen.h"
#include "ui/widgets/TyperText.h"

namespace glyph::tutorial {
namespace {

void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    // The search resumes after the inserted value, so a value that itself contains the placeholder
    // is not replaced again and cannot loop for ever.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

std::string ToText(const ScriptData& data) {
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            // A node shows as its name, and a handle to no node as empty text.
            if constexpr (std::is_same_v<T, Handle<Node>>)
                return value ? value->GetName() : "";
            else if constexpr (std::is_same_v<T, std::string>)
                return value;
            else
                return fmt::format("{}", value);
        },
        data);
}

// Having no loader counts as loaded, so a sequence does not wait for ever in a scene without one.
bool GetHasSceneLoaded() {
    const SceneLoader* loader = SceneLoader::Find();
    return !loader || !loader->GetIsLoadingScene();
}

} // namespace

REGISTER_COMPONENT(TextPopupManager);

// Steps

void TextPopup::Read(ScriptReader& reader) {
    reader.Read("text", m_text)
        .Read("darkenBackground", m_darkenBackground)
        .Read("displayContinue", m_displayContinue)
        .Read("variableNames", m_variableNames)
        .Read("translationKey", m_translationKey)
        .ForEachChild("DynamicTextValue", [this](ScriptReader& value) {
            value.Require("value").Read("value", m_dynamicTextValues.emplace_back());
        });
}

// The game speaks one language, so a step's own text is the text: the key names the step.
std::string TextPopup::GetText(const DisplayTextAction* action) const {
    std::string text = m_text;
    if (action) {
        const ScriptVariables& locals = action->GetMachine().GetVariables();
        // The format string gives "{0}" for i = 0, so the first variable name fills {0}. The
        // script's own variables hide globals of the same name, and a name found in neither leaves
        // its placeholder in the text.
        for (size_t i = 0; i < m_variableNames.size(); ++i) {
            ScriptVariables::Variable variable = locals.Find(m_variableNames[i]);
            if (!variable)
                variable = ScriptMachine::GetGlobals().Find(m_variableNames[i]);
            if (variable)
                ReplaceAll(text, fmt::format("{{{}}}", i), ToText(*variable));
        }
    }
    // These number from 0 as well and run second, so they fill only placeholders that the
    // variables left or brought in.
    for (size_t i = 0; i < m_dynamicTextValues.size(); ++i)
        ReplaceAll(text, fmt::format("{{{}}}", i), m_dynamicTextValues[i].Get());
    return text;
}

// The manager

void TextPopupManager::Initialize(std::vector<TextPopup> steps, DisplayTextAction* action) {
    GetNode().SetActive(true);
    m_displayRoutine.Stop();
    if (!m_finishedLoading)
        Load();
    StartSequence(std::move(steps), action);
}

void TextPopupManager::StartSequence(std::vector<TextPopup> steps, DisplayTextAction* action) {
    // Set before the routine restarts, so that a late exit of the previous action no longer
    // matches and leaves the new sequence alone.
    m_currentAction = action;
    RestartRoutine(m_displayRoutine, Sequence(std::move(steps), action));
}

void TextPopupManager::OnActionExit(const DisplayTextAction& action) {
    if (m_currentAction != &action)
        return;
    // The routine holds a bare pointer to the action and would call Complete on it at the end, so
    // it stops here. Clearing m_currentAction also tells DisplayTextAction::OnExit that the panel
    // is free to dismiss.
    m_displayRoutine.Stop();
    m_currentAction = nullptr;
    m_currentText.reset();
}

void TextPopupManager::Load() {
    Log::Info("TextPopupManager started loading");
    if (ScreenManager* screens = ScreenManager::Find())
        m_tutorialPiece = screens->LoadPiece<TutorialExplanationPiece>(false);
    if (m_tutorialPiece) {
        // The handle makes a press do nothing once the manager is gone.
        m_continueConnection = m_tutorialPiece->m_continuePressed.Connect([manager = Handle(this)] {
            if (manager)
                manager->OnContinuePressed();
        });
    } else {
        Log::Error("TextPopupManager has no panel to show its texts in");
    }
    // Set even without a panel, since Sequence waits for it: the steps then pass without showing
    // anything and the action still completes.
    m_finishedLoading = true;
    Log::Info("TextPopupManager finished loading, tutorial piece is: {}",
              m_tutorialPiece ? m_tutorialPiece->GetNode().GetPath() : "none");
}

// Board and panel take turns: enabling input for one makes the other unresponsive.
void TextPopupManager::SetInputEnabled(bool enabled) {
    InputScreen::SetInputEnabled(enabled);
    if (m_tutorialPiece)
        m_tutorialPiece->SetInteractable(!enabled);
}

void TextPopupManager::DarkenScreen() {
    if (m_tutorialPiece)
        m_tutorialPiece->SetDarkened(true);
}

void TextPopupManager::LightenScreen() {
    if (m_tutorialPiece)
        m_tutorialPiece->SetDarkened(false);
}

void TextPopupManager::ShowContinue() {
    if (m_tutorialPiece)
        m_tutorialPiece->ShowContinue();
    m_typingCompleted = true;
}

void TextPopupManager::HideContinue() {
    if (m_tutorialPiece)
        m_tutorialPiece->SetContinueGlow(false);
}

void TextPopupManager::HideTutorialPanel() {
    if (m_tutorialPiece) {
        m_tutorialPiece->GetTyperText().Reset();
        m_tutorialPiece->SetContinueGlow(false);
    }
    m_currentAction = nullptr;
    m_currentText.reset();
}

void TextPopupManager::DismissTextPopups() {
    LightenScreen();
    SetInputEnabled(true);
    HideTutorialPanel();
}

void TextPopupManager::OnContinuePressed() {
    // Set before the signal goes out, so listeners already see the press as made.
    m_continued = true;
    m_continuePressed.Emit();
}

void TextPopupManager::OnLateUpdate() {
    // So that a value that a step shows stays current while it types and waits.
    if (m_tutorialPiece && m_currentAction && m_currentText)
        m_tutorialPiece->SetText(m_currentText->GetText(m_currentAction));
}

Routine TextPopupManager::Sequence(std::vector<TextPopup> steps, DisplayTextAction* action) {
    m_canPassInput = false;
    co_await WaitUntil([this] { return GetHasSceneLoaded() && m_finishedLoading; });
    if (m_tutorialPiece && !m_tutorialPiece->GetNode().GetIsActive())
        ScreenManager::Instance().DisplayPiece(m_tutorialPiece.Get());
    // Input stays off the board until the first Step turns it on again.
    SetInputEnabled(false);
    if (m_tutorialPiece) {
        m_tutorialPiece->SetAnchor(action ? action->GetAnchor() : TutorialDisplayAnchor::TOP);
        m_tutorialPiece->SetOwner(action ? action->GetMachine().GetNode().GetComponentInParent<UIScreen>() : nullptr);
    }
    for (TextPopup& step : steps) {
        m_canPassInput = true;
        co_await Step(std::move(step));
    }
    if (!action || action->GetShouldCleanup()) {
        LightenScreen();
        SetInputEnabled(true);
        HideTutorialPanel();
    }
    m_canPassInput = false;
    // Cleared before Complete, which may start another sequence: clearing afterwards would wipe
    // that one's action. It also makes OnActionExit return early for this action, so its exit does
    // not stop the routine that is still running here.
    m_currentAction = nullptr;
    m_currentText.reset();
    // Last, since the script may go on at once to another sequence.
    if (action)
        action->Complete();
}

Routine TextPopupManager::Step(TextPopup step) {
    // A press left over from an earlier step must not pass this one.
    m_continued = false;
    HideContinue();
    m_currentText = std::move(step);
    // This refers into m_currentText, which a dismissal can reset while the step is suspended, so
    // it is read only before the first wait; the typer's callback takes its own copy of the flag.
    const TextPopup& current = *m_currentText;
    if (current.m_darkenBackground)
        DarkenScreen();
    else
        LightenScreen();

    const std::string text = current.GetText(m_currentAction);
    // With nothing to type or no panel, no typer callback is needed to end the step.
    m_typingCompleted = text.empty() || !m_tutorialPiece;
    SetInputEnabled(true);
    if (m_tutorialPiece) {
        TyperText& typer = m_tutorialPiece->GetTyperText();
        const bool offersContinue = current.m_displayContinue;
        typer.m_onCompleteCallback = [manager = Handle(this), offersContinue] {
            if (manager && offersContinue)
                manager->ShowContinue();
            else if (manager)
                manager->OnTypeComplete();
        };
        m_tutorialPiece->SetText(text);
        if (text.empty())
            typer.Reset();
        else
            typer.StartAnim();
    }
    // Without Continue the board stays live and the step ends when typing does. With it, the board
    // is shut off until the press, and the step still waits for typing to complete.
    if (current.m_displayContinue && m_tutorialPiece) {
        // With nothing to type, nothing would offer Continue later: it is offered now, on a panel that shows.
        if (text.empty()) {
            m_tutorialPiece->GetTyperText().SetDisplayState(true);
            ShowContinue();
        }
        m_canPassInput = false;
        SetInputEnabled(false);
        co_await WaitUntil([this] { return m_continued; });
    }
    co_await WaitUntil([this] { return m_typingCompleted; });
}

Routine TextPopupManager::SpellWait() {
    if (GameStateManager::Exists()) {
        co_await WaitUntil([] {
            const AnimatedState* view = FindRunningGame();
            // No running game also ends the wait, so leaving the board does not hold it.
            return !view || view->GetActionPlayer().GetIsDoingAction<MatchAction>();
        });
        co_await WaitUntil([this] { return m_continued; });
        co_await WaitSeconds(1);
    }
}

Routine TextPopupManager::EndTurnWait() {
    Log::Info("EndTurnWait started!");
    co_await WaitUntil([] {
        const AnimatedState* view = FindRunningGame();
        return !view || view->GetActionPlayer().GetIsDoingAction<SubmitTurnAction>();
    });
    Log::Info("EndTurnWait ended!");
}

Routine TextPopupManager::HasWordWait(std::string word) {
    if (auto* puzzle = FindModeManager<PuzzleModeManager>())
        puzzle->SetTargetWord(word);
    co_await WaitUntil([word] {
        const AnimatedState* view = FindRunningGame();
        // Unlike the other waits, this one goes on while no game is running.
        if (!view)
            return false;
        for (const Handle<CardGroupVisualizer>& row : view->GetVisualizers()) {
            // Rows of the hand do not count, and the word may be part of a longer one: "CAT" is
            // found in "CATS".
            if (row && !dynamic_cast<const HandGroup*>(&row->GetGroup()) &&
                row->GetCurrentWord().find(word) != std::string::npos)
                return true;
        }
        return false;
    });
    // Looked up afresh, since the mode may have changed during the wait; the empty word lets the
    // puzzle take any word again.
    if (auto* puzzle = FindModeManager<PuzzleModeManager>())
        puzzle->SetTargetWord("");
}

} // namespace glyph::tutorial
