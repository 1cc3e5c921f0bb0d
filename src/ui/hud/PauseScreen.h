// The menu over a game, the question before a game is abandoned, and the panel that says who is playing it.
#pragma once

#include "ui/framework/UIScreen.h"

namespace glyph {

class Label;
class PlayerDisplay;

class PauseScreen : public UIScreen {
public:
    static void Describe(ComponentTable<PauseScreen>& table);

    PauseScreen() : UIScreen(ScreenType::PAUSE) {}

    void OnFocus() override;

    // For tutorials.
    void SetBinGlow(bool glow);
    void SetBinInteractable(bool isInteractable);

private:
    Handle<Node> m_binButton;
    Handle<Node> m_dictionaryButton;
    Handle<Node> m_wordSuggestionButton;
};

// Asks before the pause menu leaves a game for good.
class BackConfirmationScreen : public UIScreen {
public:
    BackConfirmationScreen() : UIScreen(ScreenType::BACK_CONFIRMATION) {}
};

class GameInfoScreen : public UIScreen {
public:
    static void Describe(ComponentTable<GameInfoScreen>& table);

    GameInfoScreen() : UIScreen(ScreenType::GAME_INFO) {}

    bool GetIsDismissible() const override { return false; }
    void OnFocus() override;
    void SetOpaque(bool isOpaque);

private:
    void Initialize();
    void OnUpdate() override;
    void OnEndOfFrame() override;

    Handle<Node> m_panel;
    Handle<Label> m_modeText;
    Handle<Label> m_summaryText;
    Handle<PlayerDisplay> m_yourDisplay;
    Handle<PlayerDisplay> m_otherPlayerDisplay;
    // From the end of the frame that showed the panel. A quick tap lands and lifts in one frame, and the press that
    // opened the panel is not one beside it.
    bool m_isWatchingPresses = false;
};

} // namespace glyph
