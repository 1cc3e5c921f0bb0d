/*
 * Checks what is typed into the log-in and account-creation forms and passes it to the hub's
 * account once it is valid. AccountForm does the shared work: on late update it moves the focus on
 * Tab, refreshes the ticks and sets the submit button from HasValidData, which a derived form can
 * extend. The submit operations test HasValidData again, then hand over the texts with the
 * callback from LeaveOnSuccess. That callback may run long after the press, so it holds handles
 * and closes screens only if they are still showing.
 */
#include "ui/account/AccountScreens.h"

#include "core/ServiceProtocol.h"
#include "core/TextFunctions.h"
#include "core/Utf8.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "online/OnlineManager.h"
#include "ui/framework/ScreenManager.h"
#include "ui/widgets/Toast.h"

namespace glyph {
namespace {

constexpr size_t SHORTEST_NAME = 3;

// One side of an address. A dot must stand between other characters, so "a.b" passes while ".a",
// "a." and "a..b" fail.
bool GetIsAddressPart(std::string_view part) {
    return !part.empty() && !part.starts_with('.') && !part.ends_with('.') && part.find("..") == part.npos &&
           part.find_first_of(" \t\r\n@<>()[],;:\\\"") == part.npos;
}

} // namespace

// Splits at the first '@', so "a@b@c" leaves "b@c" as the second side, whose '@' is then refused.
// No dot is demanded: "a@b" passes.
bool GetIsMailAddress(std::string_view text) {
    const size_t at = text.find('@');
    return at != text.npos && GetIsAddressPart(text.substr(0, at)) && GetIsAddressPart(text.substr(at + 1));
}

REGISTER_COMPONENT(LoginScreen);
REGISTER_COMPONENT(CreateAccountScreen);

void AccountForm::Describe(ComponentTable<AccountForm>& table) {
    table.Inherit<UIScreen>()
        .Ref("email", &AccountForm::m_emailField)
        .Ref("emailTick", &AccountForm::m_emailTick)
        .Ref("password", &AccountForm::m_passwordField)
        .Ref("passwordTick", &AccountForm::m_passwordTick)
        .Ref("submitButton", &AccountForm::m_submitButton)
        .Operation("ShowPassword", &AccountForm::ShowPassword);
}

bool AccountForm::GetIsEmailValid() const {
    return GetIsMailAddress(m_emailField->GetText());
}

// Counts code points, not bytes, so a letter stored in two bytes adds one to the length.
bool AccountForm::GetIsPasswordValid() const {
    return DecodeUtf8(m_passwordField->GetText()).size() >= MIN_PASSWORD_LENGTH;
}

void AccountForm::ShowPassword(bool isShown) {
    m_passwordField->SetContent(isShown ? TextContent::ANY : TextContent::PASSWORD);
}

void AccountForm::OnLateUpdate() {
    if (std::ranges::count(Input::GetKeystrokes(), Key::TAB, &Keystroke::m_key) > 0 && GetIsShowing())
        SelectNextField();
    m_emailTick->SetActive(GetIsEmailValid());
    m_passwordTick->SetActive(GetIsPasswordValid());
    m_submitButton->SetInteractable(HasValidData());
}

void AccountForm::OnDisable() {
    if (m_passwordField)
        m_passwordField->SetText("");
}

// With three fields and the last one focused, next is 3 and wraps to 0. With none focused, find_if
// gives the end, so next is 4 and wraps to 0 too. The form needs at least one TextInput, since
// index 0 is read without a test.
void AccountForm::SelectNextField() {
    const auto fields = GetNode().GetComponentsInChildren<TextInput>();
    const auto next = std::ranges::find_if(fields, &TextInput::GetHasFocus) - fields.begin() + 1;
    fields[next < std::ssize(fields) ? next : 0]->SetFocus(true);
}

OnWebRequest AccountForm::LeaveOnSuccess(std::string announcement, UIScreen* alsoLeaving) {
    return [form = Handle(this), announcement, also = Handle(alsoLeaving)](bool success, const std::string&) {
        if (!form || !success)
            return;
        Toast::Instance().Show(announcement);
        // The player may have left the form before the reply came. The toast still shows, but no
        // step back is taken from wherever they are now.
        if (form->GetIsShowing())
            form->GoBack();
        // Asked after the form has gone back, so the answer takes that step into account.
        if (also && also->GetIsShowing())
            also->GoBack();
    };
}

void LoginScreen::Describe(ComponentTable<LoginScreen>& table) {
    table.Inherit<AccountForm>()
        .Ref("status", &LoginScreen::m_statusText)
        .Ref("createAccount", &LoginScreen::m_createAccountButton)
        .Operation("Login", &LoginScreen::Login);
}

void LoginScreen::OnUpdate() {
    const Account& account = OnlineManager::Instance().m_account;
    const std::string email = account.GetEmail();
    m_createAccountButton->SetActive(email.empty());
    // Name and address pass through EscapeMarkup so that tags in them are not read as formatting.
    m_statusText->SetText(email.empty() ? "Log in to bring your progress and your friends to this device."
                                        : fmt::format("Logged in as {}\n{}", EscapeMarkup(account.GetDisplayName()),
                                                      EscapeMarkup(email)));
}

void LoginScreen::Login() {
    if (HasValidData())
        OnlineManager::Instance().m_account.LogIn(m_emailField->GetText(), m_passwordField->GetText(),
                                                  LeaveOnSuccess("You are logged in."));
}

void CreateAccountScreen::Describe(ComponentTable<CreateAccountScreen>& table) {
    table.Inherit<AccountForm>()
        .Ref("displayName", &CreateAccountScreen::m_displayNameField)
        .Ref("displayNameTick", &CreateAccountScreen::m_displayNameTick)
        .Operation("CreateAccount", &CreateAccountScreen::CreateAccount);
}

bool CreateAccountScreen::GetIsDisplayNameValid() const {
    const std::string name = m_displayNameField->GetText();
    // Three spaces would pass the length test, hence the second test for a blank name.
    return DecodeUtf8(name).size() >= SHORTEST_NAME && !GetIsBlank(name);
}

void CreateAccountScreen::OnLateUpdate() {
    // The base call keeps Tab, the shared ticks and the submit button working on this form.
    AccountForm::OnLateUpdate();
    m_displayNameTick->SetActive(GetIsDisplayNameValid());
}

void CreateAccountScreen::CreateAccount() {
    if (HasValidData())
        OnlineManager::Instance().m_account.CreateAccount(
            m_displayNameField->GetText(), m_emailField->GetText(), m_passwordField->GetText(),
            // The log-in form it was opened from has no more to do.
            LeaveOnSuccess("Your account is ready.", ScreenManager::Instance().GetScreen<LoginScreen>()));
}

} // namespace glyph
