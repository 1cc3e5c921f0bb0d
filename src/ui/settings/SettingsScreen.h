// The device's settings, and the upkeep of the save. Its controls do their own work.
#pragma once

#include "ui/framework/UIScreen.h"
#include "ui/widgets/Overlay.h"

namespace glyph {

class Button;
class Label;

// Asks before something is done that cannot be undone.
class Confirmation : public Overlay {
public:
    struct Question {
        std::string_view m_title;
        std::string_view m_consequence;
        // The label of the button that goes ahead.
        std::string_view m_verb;
    };

    static void Describe(ComponentTable<Confirmation>& table);

    void Ask(const Question& question, std::function<void()> onConfirmed);

private:
    void Confirm();

    Handle<Label> m_title;
    Handle<Label> m_consequence;
    Handle<Label> m_verb;
    std::function<void()> m_onConfirmed;
};

class SettingsScreen : public UIScreen {
public:
    static void Describe(ComponentTable<SettingsScreen>& table);

    SettingsScreen() : UIScreen(ScreenType::SETTINGS) {}

    void OnFocus() override;
    Confirmation& GetConfirmation() const { return *m_confirmation; }

private:
    void OnSelectSaveSelected();

    Handle<Confirmation> m_confirmation;
    Handle<Button> m_selectSaveButton;
    Handle<Node> m_saveGameButton;
};

} // namespace glyph
