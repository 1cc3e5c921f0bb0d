// Plays a tutorial's texts in the explanation panel: types each step, darkens the board when a step asks, waits for
// Continue where a step asks, holds the board's input around the steps, and tells the script when it is done. There is
// one for each scene, in a game or on the menus alike.
#pragma once

#include "core/Routine.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/script/ScriptAction.h"
#include "ui/tutorial/TutorialExplanationPiece.h"

namespace glyph::tutorial {

class DisplayTextAction;

// One step of a sequence. "{0}", "{1}"... in its text are filled from the script's variables named in
// variableNames, or else from the values given as <DynamicTextValue value="$Word"/> children.
struct TextPopup {
    void Read(ScriptReader& reader);

    std::string GetLocalizationKey() const { return "Tutorials/" + m_translationKey; }
    // The text as shown, with the values that the action's script holds now.
    std::string GetText(const DisplayTextAction* action) const;

    std::string m_text;
    bool m_darkenBackground = false;
    bool m_displayContinue = true;
    std::vector<std::string> m_variableNames;
    std::vector<ScriptValue<std::string>> m_dynamicTextValues;
    std::string m_translationKey = "Tutorial";
};

class TextPopupManager : public MonoSingleton<TextPopupManager> {
public:
    // Made in the active scene on first use, as it may be.
    bool SendSingletonDidNotExistError() const override { return false; }

    // Stops a sequence that is playing, without finishing its action, and plays these steps from the first.
    void Initialize(std::vector<TextPopup> steps, DisplayTextAction* action);
    void StartSequence(std::vector<TextPopup> steps, DisplayTextAction* action);
    // The action's state has been left: its sequence stops where it is.
    void OnActionExit(const DisplayTextAction& action);

    void Load();
    bool GetIsLoaded() const { return m_finishedLoading; }
    // Playing a step that holds the board.
    bool GetIsInSequence() const { return m_displayRoutine.GetIsRunning() && !m_canPassInput; }

    // The board's input, and the panel touchable exactly while the board is not.
    void SetInputEnabled(bool enabled);
    void DarkenScreen();
    void LightenScreen();
    void ShowContinue();
    void HideContinue();
    void HideTutorialPanel();
    void DismissTextPopups();

    void OnTypeComplete() { m_typingCompleted = true; }
    void OnContinuePressed();
    void OnTurnComplete() { m_continued = true; }
    // Told of every press of Continue.
    Signal<> m_continuePressed;

    TutorialExplanationPiece* GetTutorialExplanationPiece() const { return m_tutorialPiece.Get(); }
    // The action whose sequence is playing, if any.
    const DisplayTextAction* GetCurrentAction() const { return m_currentAction; }

    // Waits that a tutorial may await: a word spelled and Continue pressed, a turn submitted, the board holding a word.
    Routine SpellWait();
    Routine EndTurnWait();
    Routine HasWordWait(std::string word);

private:
    void OnLateUpdate() override;

    Routine Sequence(std::vector<TextPopup> steps, DisplayTextAction* action);
    Routine Step(TextPopup step);

    Handle<TutorialExplanationPiece> m_tutorialPiece;
    Connection m_continueConnection;
    bool m_finishedLoading = false;
    bool m_continued = false;
    bool m_canPassInput = false;
    bool m_typingCompleted = false;
    RoutineHandle m_displayRoutine;
    DisplayTextAction* m_currentAction = nullptr;
    std::optional<TextPopup> m_currentText;
};

} // namespace glyph::tutorial
