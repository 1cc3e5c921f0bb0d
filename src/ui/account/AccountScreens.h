// The forms that give a player an e-mail login, and that log into one. Each field is checked as it is typed.
#pragma once

#include "ui/framework/UIScreen.h"

namespace glyph {

class Button;
class Label;
class TextInput;

// A bare address, with no name, brackets or spaces around it.
bool GetIsMailAddress(std::string_view text);

class AccountForm : public UIScreen {
public:
    static void Describe(ComponentTable<AccountForm>& table);

    bool GetIsEmailValid() const;
    bool GetIsPasswordValid() const;
    virtual bool HasValidData() const { return GetIsEmailValid() && GetIsPasswordValid(); }

protected:
    using UIScreen::UIScreen;

    void OnLateUpdate() override;
    void OnDisable() override;
    // The hub itself shows why a form failed. A success is announced, and leaves the form, and the other screen if one
    // is named.
    std::function<void(bool, const std::string&)> LeaveOnSuccess(std::string announcement,
                                                                 UIScreen* alsoLeaving = nullptr);

    Handle<TextInput> m_emailField;
    Handle<TextInput> m_passwordField;

private:
    void SelectNextField();
    void ShowPassword(bool isShown);

    Handle<Node> m_emailTick;
    Handle<Node> m_passwordTick;
    Handle<Button> m_submitButton;
};

class LoginScreen : public AccountForm {
public:
    static void Describe(ComponentTable<LoginScreen>& table);

    LoginScreen() : AccountForm(ScreenType::LOGIN) {}

private:
    void OnUpdate() override;
    void Login();

    Handle<Label> m_statusText;
    Handle<Node> m_createAccountButton;
};

class CreateAccountScreen : public AccountForm {
public:
    static void Describe(ComponentTable<CreateAccountScreen>& table);

    CreateAccountScreen() : AccountForm(ScreenType::CREATE_ACCOUNT) {}

    bool GetIsDisplayNameValid() const;
    bool HasValidData() const override { return AccountForm::HasValidData() && GetIsDisplayNameValid(); }

private:
    void OnLateUpdate() override;
    void CreateAccount();

    Handle<TextInput> m_displayNameField;
    Handle<Node> m_displayNameTick;
};

} // namespace glyph
