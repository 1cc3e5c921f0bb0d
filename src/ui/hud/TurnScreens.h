// The screens that frame a turn: the banner of a new one, the greeting before the last one is replayed, and the word
// that yours has been sent.
#pragma once

#include "ui/framework/UIScreen.h"

namespace glyph {

class Label;

class NewTurnScreen : public UIScreen {
public:
    static void Describe(ComponentTable<NewTurnScreen>& table);

    NewTurnScreen() : UIScreen(ScreenType::NEW_TURN) {}

    void Initialize(int turnsRemaining);

private:
    void OnUpdate() override;
    void PlayFocusAnim() override;
    bool GetShouldFocusWhenActive() const override { return true; }
    void ForceDisable() override;
    void PlayTurnUpdateSound();
    // The end of the banner's animation.
    void StartTurnAnimFastOut();

    Handle<Label> m_currentTurnText;
    Handle<Label> m_nextTurnText;
    Handle<Label> m_turnsRemainingText;
    Handle<Label> m_subtitleText;
};

class LastTurnReplayScreen : public UIScreen {
public:
    static void Describe(ComponentTable<LastTurnReplayScreen>& table);

    LastTurnReplayScreen() : UIScreen(ScreenType::LAST_TURN_REPLAY) {}

    bool GetIsDismissible() const override { return false; }
    void OnFocus() override;
    // Having left, it starts the replay.
    void Disable() override;
    // For the end of the replay that it started: greets the player's own turn and gives them the board again.
    void OnReplayComplete();
    void PlayStartTurnAnim();

private:
    bool GetShouldFocusWhenActive() const override { return true; }

    Handle<Label> m_userNameText;
    Handle<Label> m_turnsText;
};

class TurnSentScreen : public UIScreen {
public:
    static void Describe(ComponentTable<TurnSentScreen>& table);

    TurnSentScreen() : UIScreen(ScreenType::TURN_SENT) {}

    void OnFocus() override;

private:
    Handle<Node> m_highlightButton;
};

} // namespace glyph
