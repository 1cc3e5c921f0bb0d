/*
 * Asks a new player for a name and an age, while a script started on the screen's node leads the
 * sequence. The two talk through script variables and events: the screen hands over its panels and
 * the answers, and reports each answer once it is accepted. A name must first pass the server, and
 * an age goes to the consent record before the script hears of it. OnUpdate refreshes the buttons
 * each frame and takes the script's disappearance as the end, upon which EndSequence loads the
 * menu.
 */
#include "ui/intro/IntroScreen.h"

#include "board/sound/SfxManager.h"
#include "core/Strings.h"
#include "core/TextFunctions.h"
#include "core/Version.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentTable.h"
#include "engine/script/ScriptMachine.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "online/OnlineManager.h"
#include "online/account/Providers.h"
#include "progress/PlayerProgress.h"
#include "ui/framework/SceneLoader.h"
#include "ui/notifications/BuildText.h"

namespace glyph {
namespace {

// The day the mascot's library opened, which it counts its age from.
const DateTime MASCOT_BIRTHDAY = DateTime::FromUtc(2019, 1, 19);

const char* const REFUSED_NAME_TEXT =
    "That name can't be taken: it reads as a name the game gives to others, or starts "
    "with no letter to show. Try another.";

void PressOnEnter(Button& button) {
    if (Input::GetKeyDown(Key::ENTER) && button.GetNode().GetIsActiveInHierarchy() && button.GetIsInteractable()) {
        // Consumed before the click, so that one Enter cannot also press the second button tried
        // in the same frame.
        Input::ConsumeKey(Key::ENTER);
        button.m_click.Invoke(button.GetNode());
    }
}

} // namespace

REGISTER_COMPONENT(IntroScreen);
REGISTER_COMPONENT(AgeConsentButton);

// Adds the elapsed time to a default DateTime, taken to fall at the start of year 1, and reads off
// the year. From 19 January 2019 to 20 January 2024 is 1827 days, which lands on 2 January of year
// 6, so the answer is 5. A start in the future gives 0.
int GetYearsSince(DateTime since, DateTime now) {
    if (now <= since)
        return 0;
    const int year = static_cast<int>((DateTime() + (now - since)).GetCalendarDate().year());
    return std::max(year - 1, 0);
}

std::string GetAgeText(int age) {
    return (age >= IntroScreen::OLDEST_SHOWN_AGE ? fmt::format("{}+", IntroScreen::OLDEST_SHOWN_AGE)
                                                 : std::to_string(age)) +
           " Years Old";
}

void IntroScreen::Describe(ComponentTable<IntroScreen>& table) {
    using Self = IntroScreen;
    table.Inherit<UIScreen>()
        .Ref("nameInput", &Self::m_nameInputField)
        .Ref("submitName", &Self::m_submitNameButton)
        .Ref("namePanel", &Self::m_namePanel)
        .Ref("ageSlider", &Self::m_ageSlider)
        .Ref("ageText", &Self::m_ageDisplayText)
        .Ref("submitAge", &Self::m_ageSubmitButton)
        .Ref("agePanel", &Self::m_agePanel)
        .Ref("thanksPanel", &Self::m_thanksPanel)
        .Ref("thanksText", &Self::m_thanksText)
        .Ref("nameHint", &Self::m_nameHint)
        .Operation("OnSliderValueChanged", &Self::OnSliderValueChanged)
        .Operation("ChangeAge", &Self::ChangeAge)
        .Operation("OnNameSubmitted", &Self::OnNameSubmitted)
        .Operation("OnAgeSubmitted", &Self::OnAgeSubmitted);
}

// Focus regained while the sequence is under way changes nothing, so the answers given so far
// stand.
void IntroScreen::OnFocus() {
    UIScreen::OnFocus();
    // Shown again once it has ended, as after the player has reset everything, it asks again from the start.
    if (m_startedSequence && !m_ended)
        return;
    m_ended = false;
    m_listening = false;
    StartScript();
    PlayerProgress& progress = PlayerProgress::Instance();
    progress.m_analytics.SendDesignEvent("IntroScreen:Tutorial:Start");
    SfxManager::Instance().PlayBackgroundMusic();
    // Has to follow StartScript, which sets m_usedFsm.
    m_usedFsm->GetVariables().Set("ViradAge", GetYearsSince(MASCOT_BIRTHDAY, progress.m_clock.GetUtcNow()));
}

void IntroScreen::StartScript() {
    m_startedSequence = true;
    m_namePanel->SetActive(false);
    m_agePanel->SetActive(false);
    m_thanksPanel->SetActive(false);
    ScriptMachine& script = ScriptMachine::Start(GetNode(), SCRIPT);
    script.GetVariables().Set("NamePanel", Handle<Node>(*m_namePanel));
    script.GetVariables().Set("AgePanel", Handle<Node>(*m_agePanel));
    script.GetVariables().Set("ThanksPanel", Handle<Node>(*m_thanksPanel));
    // Sent after the panels are set, so that what the script does on this event can find them.
    script.SendEvent("BeginIntro");
    m_usedFsm = script;
}

void IntroScreen::OnUpdate() {
    // Runs once after each fresh start. The handler is called by hand, so the age's text and
    // button are right whether or not setting the slider reports a change.
    if (!m_listening) {
        m_listening = true;
        m_ageSlider->SetValue(0);
        OnSliderValueChanged(0);
    }
    m_submitNameButton->SetInteractable(GetIsNameValid() && !m_isSubmittingName);
    // An empty m_refusedName means that no refusal is showing. The first edit that makes the field
    // differ from the refused name brings the usual hint back.
    if (!m_refusedName.empty() && m_nameInputField->GetText() != m_refusedName) {
        m_refusedName.clear();
        m_nameHint->SetText(m_nameHintText);
    }
    m_ageSubmitButton->SetInteractable(GetIsAgeValid());
    // Enter answers whichever question shows, whether or not the name's field has the keyboard.
    PressOnEnter(*m_submitNameButton);
    PressOnEnter(*m_ageSubmitButton);
    // The script is over once its node has gone.
    if (m_startedSequence && !m_usedFsm && !m_ended)
        EndSequence();
}

void IntroScreen::OnSliderValueChanged(float value) {
    const int age = static_cast<int>(value);
    m_ageDisplayText->SetText(GetAgeText(age));
    m_ageSubmitButton->SetInteractable(age > 0);
}

void IntroScreen::ChangeAge(int years) {
    m_ageSlider->SetValue(m_ageSlider->GetValue() + static_cast<float>(years));
    // Reads the value back from the slider rather than reusing the sum, so the text shows what the
    // slider holds.
    OnSliderValueChanged(m_ageSlider->GetValue());
}

int IntroScreen::GetAge() const {
    // Drops the fraction just as OnSliderValueChanged does, so the age submitted is the age shown:
    // 17.9 counts as 17 in both.
    return static_cast<int>(m_ageSlider->GetValue());
}

bool IntroScreen::GetIsNameValid() const {
    return GetIsNameValid(m_nameInputField->GetText());
}

bool IntroScreen::GetIsNameValid(std::string_view text) {
    // Only blankness is judged here; any other objection is left to the server.
    return !GetIsBlank(text);
}

bool IntroScreen::GetIsAgeValid() const {
    // The slider starts at 0, which therefore counts as no answer yet.
    return GetAge() > 0;
}

void IntroScreen::OnNameSubmitted() {
    // The routine gets its own copy of the text, since the field may change while the server is
    // asked. The flag turns away a second press in the meantime.
    if (GetIsNameValid() && !m_isSubmittingName)
        StartRoutine(SubmitName(std::string(m_nameInputField->GetText())));
}

// The server has the last word on a name: one that it refuses stays in the field, with the reason under it, so that
// the player is never thanked by a name that they do not have.
Routine IntroScreen::SubmitName(std::string name) {
    m_isSubmittingName = true;
    OnlineManager& hub = OnlineManager::Instance();
    const bool isTaken = co_await hub.m_account.TrySetDisplayName(std::string(Trim(name)));
    // Lowered before the answer is looked at, so that a refusal leaves the button usable for
    // another try.
    m_isSubmittingName = false;
    if (!isTaken) {
        // When the same name is refused twice running, the hint already holds the refusal, and
        // saving that would lose the usual text.
        if (m_refusedName.empty())
            m_nameHintText = m_nameHint->GetText();
        // Kept untrimmed, because OnUpdate compares it with the field's raw text; a trimmed copy
        // of a name typed with spaces around it would differ at once and clear the refusal.
        m_refusedName = name;
        // The server says no more than that it refused the name, which it does for each of these alone.
        m_nameHint->SetText(REFUSED_NAME_TEXT);
        co_return;
    }
    m_displayName = std::string(Trim(name));
    // Only the label gets the escaped form. The provider below gets the name as it is.
    m_thanksText->SetText(fmt::format("Lovely to meet you, {}!", EscapeMarkup(m_displayName)));
    if (const auto anonymous = hub.m_account.GetProvider<ProviderAnonymous>())
        anonymous->SetOverrideDisplayName(m_displayName);
    // The script may have gone while the server was answering.
    if (m_usedFsm)
        m_usedFsm->SendEvent("OnNameSubmitted");
}

void IntroScreen::OnAgeSubmitted() {
    if (!GetIsAgeValid())
        return;
    const int age = GetAge();
    // The consent record learns the age first, as SendTutorialStartEvent then asks whether
    // analytics are consented to.
    if (PlayerProgress::Instance().m_consent.OnAgeSubmitted(age))
        SendTutorialStartEvent();
    if (m_usedFsm) {
        // Set before the event, so that the script can read the age as it reacts.
        m_usedFsm->GetVariables().Set("PlayerAge", age);
        m_usedFsm->SendEvent("OnAgeSubmitted");
    }
}

void IntroScreen::SendTutorialStartEvent() {
    const AnalyticsManager& analytics = PlayerProgress::Instance().m_analytics;
    if (!analytics.GetAnalyticsConsented())
        return;
    analytics.ForwardEvent("tutorial_begin", Json::Object{{"split", OnlineManager::GetSplit()},
                                                          {"app_version", std::string(APP_VERSION)},
                                                          {"build_number", BuildText::ReadBuildNumber()}});
}

void IntroScreen::EndSequence() {
    // Raised first, so that OnUpdate does not end the sequence again on each frame until the menu
    // has loaded.
    m_ended = true;
    if (m_usedFsm)
        m_usedFsm->End();
    SceneLoader::Instance().LoadMenuScene(true);
}

void AgeConsentButton::Describe(ComponentTable<AgeConsentButton>& table) {
    table.Inherit<UIButton>().Field("flash", &AgeConsentButton::m_flashAnimator);
}

// An allowed press only makes its sound here, and a refused one flashes a hint instead. The flash
// is found by name beneath the enclosing screen, as it need not lie under the button; with no
// screen or no such node, nothing happens.
void AgeConsentButton::OnPointerClick(const PointerEvent&) {
    if (GetCanSelect()) {
        SfxManager::Instance().PlaySound(Sfx::BUTTON_PRESS);
        return;
    }
    const auto* screen = GetNode().GetComponentInParent<UIScreen>();
    if (Node* flash = screen ? screen->GetNode().Find(m_flashAnimator) : nullptr) {
        flash->SetActive(true);
        flash->Require<Animator>().Restart("Image_Flash");
    }
}

} // namespace glyph
