// The single-player hub: a card for each mode, which says how the player stands in it.
#pragma once

#include "rules/modes/GameMode.h"
#include "ui/framework/UIScreen.h"

namespace glyph {

class Button;
class Label;

class ModeDisplay : public Component {
public:
    static void Describe(ComponentTable<ModeDisplay>& table);

    GameMode GetGameMode() const { return m_gameMode; }
    // Fills the card's texts.
    void SetUnlocked(bool isUnlocked);
    // Unlocked, with neither a saved game nor a high score.
    bool GetIsFirstTime() const { return m_isFirstTime; }

private:
    void OnUpdate() override;
    void Show(std::string_view description, std::string_view buttonText);

    GameMode m_gameMode = GameMode::ZEN;
    Handle<Button> m_playButton;
    Handle<Label> m_descriptionText;
    Handle<Label> m_playButtonText;
    Handle<Button> m_shopButton;
    bool m_isFirstTime = false;
    bool m_isUnlocked = true;
};

class SingleplayerScreen : public UIScreen, public INotifiable {
public:
    static void Describe(ComponentTable<SingleplayerScreen>& table);

    SingleplayerScreen() : UIScreen(ScreenType::SINGLEPLAYER) {}

    void OnFocus() override;
    // 1 while Advanced has been bought and never played.
    int GetNotificationCount() override;

private:
    void OnCreate() override;
    void Initialize();

    std::vector<Handle<ModeDisplay>> m_displays;
    // Filling the cards reads the saved games, so the badge does it only after something has changed.
    bool m_initialized = false;
};

} // namespace glyph
