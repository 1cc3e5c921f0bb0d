/*
 * Prepares the settings screen each time it gains focus, offering the choice of save in the menu
 * and the saving of the game outside it.
 */
#include "ui/settings/SettingsScreen.h"

#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "online/OnlineManager.h"
#include "online/account/CloudSave.h"
#include "ui/framework/SceneLoader.h"

namespace glyph {

REGISTER_COMPONENT(SettingsScreen);

void SettingsScreen::Describe(ComponentTable<SettingsScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("confirmation", &SettingsScreen::m_confirmation)
        .Ref("selectSave", &SettingsScreen::m_selectSaveButton)
        .Ref("saveGame", &SettingsScreen::m_saveGameButton)
        .Operation("OnSelectSaveSelected", &SettingsScreen::OnSelectSaveSelected);
}

void SettingsScreen::OnFocus() {
    UIScreen::OnFocus();
    // A question left open on the last visit must not greet the player again.
    m_confirmation->GetNode().SetActive(false);
    const Account& account = OnlineManager::Instance().m_account;
    m_selectSaveButton->SetInteractable(account.GetIsLoggedIn() && account.GetCloudSave());
    // A running game belongs to the save that it began in.
    const bool isInMenu = SceneLoader::Instance().GetIsInMenuScene();
    m_selectSaveButton->GetNode().SetActive(isInMenu);
    m_saveGameButton->SetActive(!isInMenu);
}

void SettingsScreen::OnSelectSaveSelected() {
    // Fetched anew on the click, since the cloud save found at the last focus may be gone by now.
    if (CloudSave* cloudSave = OnlineManager::Instance().m_account.GetCloudSave())
        cloudSave->SelectSave();
}

} // namespace glyph
