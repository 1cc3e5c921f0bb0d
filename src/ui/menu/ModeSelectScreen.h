// Where a game's start is decided: its mode, whether a saved game is resumed, and the characters. It serves the main
// menu, a co-op game about to be opened, and a running game in which the player has no mode yet.
#pragma once

#include "rules/modes/GameLoadingData.h"
#include "ui/framework/TabScreen.h"

namespace glyph {

class Button;
class CharacterSelectElement;
class Label;

class ModeTabButton : public TabButton {
public:
    static void Describe(ComponentTable<ModeTabButton>& table);

    void Initialize(GameMode gameMode);
    GameMode GetGameMode() const { return m_gameMode; }

private:
    void OnClick() override;

    Handle<Label> m_text;
    GameMode m_gameMode = GameMode::ZEN;
};

class ModeSelectScreen : public UIScreen {
public:
    using OnModeSelect = std::function<void(GameMode)>;

    static void Describe(ComponentTable<ModeSelectScreen>& table);

    ModeSelectScreen() : UIScreen(ScreenType::MODE_SELECT) {}

    // Both display the screen, unless there is nothing to choose: then the default mode is taken at once.
    void Initialize(std::optional<GameLoadingData> gameLoadingData, bool isCoop);
    void Initialize(OnModeSelect callback, bool isCoop);

    // Also brings it up to date with what was bought meanwhile.
    void OnFocus() override;
    void Refresh();
    void OnTabSelected(GameMode gameMode);
    void OnModeSelected(GameMode gameMode);
    GameMode GetGameMode() const { return m_gameMode; }

private:
    void OnCreate() override;

    void Open(bool isCoop);
    void OnPlayPressed() { OnModeSelected(m_gameMode); }
    void OnBackPressed();
    void StartOnlineGame(GameLoadingData gameLoadingData, GameMode gameMode);

    Handle<Node> m_tabParent;
    Handle<Node> m_modeArt;
    Handle<Node> m_lockedVisual;
    Handle<CharacterSelectElement> m_characterSelectElement;
    Handle<Button> m_playButton;
    Handle<Label> m_playButtonLabel;
    Handle<Label> m_highScoreLabel;

    std::optional<GameLoadingData> m_gameLoadingData;
    OnModeSelect m_callback;
    std::vector<Handle<ModeTabButton>> m_tabButtons;
    GameMode m_gameMode = GameMode::ZEN;
};

} // namespace glyph
