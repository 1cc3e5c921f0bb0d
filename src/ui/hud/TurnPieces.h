// The pieces around every game: the turn bar, the replay bar, the count of turns, the menu button and the closing
// caption. The board decides when each is shown.
#pragma once

#include "ui/framework/UIElement.h"

namespace glyph {

class Animator;
class Label;
class SubmitTurnButton;

// A row of buttons that slides in at the bottom.
class ButtonBar : public UIPiece {
public:
    virtual void SetDisplayState(bool display);
    bool GetDisplayState() const;
    void Reset() override { SetDisplayState(false); }

protected:
    using UIPiece::UIPiece;
};

// The game's bar, and with neither undo nor play, the results' row of buttons.
class TurnOptionsPiece : public ButtonBar {
public:
    static void Describe(ComponentTable<TurnOptionsPiece>& table);

    TurnOptionsPiece() : ButtonBar(15) {}

    void Reset() override;
    void SetDisplayState(bool display) override;
    void SetPlayActive(bool isActive);
    void SetUndoActive(bool isActive);
    // Whether the play button sends the turn.
    void SetSubmitState(bool submit);
    void SetPlayGlow(bool glow);
    // Draws the eye from a board that cannot be touched.
    void PlayInputBlocked();

    // The results' bar calls out, as it comes, when the coins buy an upgrade.
    void SetPurchaseAvailable(bool available) { m_playPurchaseAvailable = available; }
    void PlayPurchaseAvailable();
    void ForcePlayPurchaseAvailable();

private:
    Handle<Node> m_undoButton;
    Handle<SubmitTurnButton> m_submitTurnButton;
    bool m_playPurchaseAvailable = false;
};

class ReplayButtonsPiece : public ButtonBar {
public:
    static void Describe(ComponentTable<ReplayButtonsPiece>& table);

    ReplayButtonsPiece() : ButtonBar(20) {}

    void Reset() override;
    // What cannot be cancelled can be skipped, except in a tutorial.
    void SetCancelEnabled(bool cancelEnabled, bool isTutorial);
    void PlaySpeedupAnim();

private:
    void OnUpdate() override;

    Handle<Label> m_speedText;
    Handle<Node> m_cancelButton;
    Handle<Node> m_skipButton;
    std::optional<float> m_cachedTimeScale;
};

class TurnsRemainingPiece : public UIPiece {
public:
    static void Describe(ComponentTable<TurnsRemainingPiece>& table);

    TurnsRemainingPiece() : UIPiece(20) {}

    void Reset() override;
    void SetTurnsRemaining(int turns);

private:
    Handle<Label> m_text;
};

class MenuButtonPiece : public UIPiece {
public:
    static void Describe(ComponentTable<MenuButtonPiece>& table);

    MenuButtonPiece() : UIPiece(20) {}

    void Reset() override;
    void SetGlowState(bool glow);

private:
    void OpenMenu();
};

class EndGameTextPiece : public UIPiece {
public:
    static void Describe(ComponentTable<EndGameTextPiece>& table);

    EndGameTextPiece() : UIPiece(9000) {}

    void Reset() override { GetNode().SetActive(false); }
    void PlayAnimation();
};

} // namespace glyph
