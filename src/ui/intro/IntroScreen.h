// The first run: the mascot says hello, asks the player's name and age, and decides from the age what the player may
// agree to. Its script leads the way; when the script ends, the menu is loaded.
#pragma once

#include "core/DateTime.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

namespace glyph {

class Button;
class Label;
class ScriptMachine;
class Slider;
class TextInput;

// Whole years since the mascot first opened its library, never below 0.
int GetYearsSince(DateTime since, DateTime now);

// "80+" from 80 up.
std::string GetAgeText(int age);

class IntroScreen : public UIScreen {
public:
    static constexpr std::string_view SCRIPT = "tutorials/intro/Intro.xml";
    static constexpr int OLDEST_SHOWN_AGE = 80;

    static void Describe(ComponentTable<IntroScreen>& table);

    IntroScreen() : UIScreen(ScreenType::INTRO_SCREEN) {}

    void OnFocus() override;
    void OnSliderValueChanged(float value);
    // For a finger that finds the slider too fine.
    void ChangeAge(int years);
    bool GetIsNameValid() const;
    static bool GetIsNameValid(std::string_view text);
    bool GetIsAgeValid() const;
    void OnNameSubmitted();
    void OnAgeSubmitted();
    void SendTutorialStartEvent();
    void EndSequence();
    void EndShortenedSequence() { EndSequence(); }

private:
    void OnUpdate() override;
    void StartScript();
    Routine SubmitName(std::string name);
    int GetAge() const;

    Handle<TextInput> m_nameInputField;
    Handle<Button> m_submitNameButton;
    Handle<Node> m_namePanel;
    Handle<Slider> m_ageSlider;
    Handle<Label> m_ageDisplayText;
    Handle<Button> m_ageSubmitButton;
    Handle<Node> m_agePanel;
    Handle<Node> m_thanksPanel;
    Handle<Label> m_thanksText;
    Handle<Label> m_nameHint;
    Handle<ScriptMachine> m_usedFsm;
    bool m_startedSequence = false;
    bool m_listening = false;
    bool m_ended = false;
    std::string m_displayName;
    bool m_isSubmittingName = false;
    // What the hint says of, until the field changes.
    std::string m_refusedName;
    std::string m_nameHintText;
};

// The age's "Carry On": its own click submits the age, and a tap before an age is chosen flashes what is missing.
class AgeConsentButton : public UIButton {
public:
    static void Describe(ComponentTable<AgeConsentButton>& table);

    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnClick() override {}

    // A node of the screen, with an animator.
    std::string m_flashAnimator;
};

} // namespace glyph
