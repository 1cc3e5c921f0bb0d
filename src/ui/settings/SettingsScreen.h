// The device's settings, and the upkeep of the save. Its controls do their own work.
#pragma once

#include "ui/framework/UIScreen.h"
#include "ui/widgets/Confirmation.h"

namespace glyph {

class Button;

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
