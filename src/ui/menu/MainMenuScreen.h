// The screen that every other is reached from. Each time it comes back it starts the tutorial of whatever the player
// has just unlocked, and checks whether this version of the game is still current.
#pragma once

#include "ui/framework/UIScreen.h"

namespace glyph {

class Animator;
class CharacterFace;
class LevelUpPiece;
class NewsButton;
class Overlay;

class MainMenuScreen : public UIScreen {
public:
    static void Describe(ComponentTable<MainMenuScreen>& table);

    MainMenuScreen() : UIScreen(ScreenType::MAIN_MENU) {}

    void OnFocus() override;
    // Takes in the remote configuration: the news, and which versions the server accepts.
    void UpdateCheck();

    // For a tutorial: without input, only the target's button can be pressed. Null for none.
    void SetInputEnabled(bool isEnabled) { m_inputEnabled = isEnabled; }
    void SetTargetButton(Node* button) { m_targetButton = button; }

private:
    void OnLateUpdate() override;

    // Says whether it was the shop's.
    bool StartUnlockTutorial();
    // While it runs, only the button of that name can be pressed, and the script knows it as "Target".
    void StartWalkthrough(std::string_view script, std::string_view event, std::string_view target);
    void CheckAppVersion();
    Routine AnimateButtonsIn(bool isShopTutorial);
    void ToggleQuitConfirmation();
    void QuitGame();
    void Tickle();

    std::vector<Handle<Animator>> m_screenButtons;
    Handle<Node> m_collectionButton;
    Handle<Node> m_upgradeButton;
    Handle<NewsButton> m_newsButton;
    Handle<Overlay> m_quitConfirmation;
    Handle<LevelUpPiece> m_levelUpPiece;
    Handle<Animator> m_logo;
    Handle<CharacterFace> m_mascot;

    Handle<Node> m_targetButton;
    bool m_inputEnabled = true;
    bool m_wasJustFocused = false;
};

} // namespace glyph
