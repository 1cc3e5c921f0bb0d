// The small buttons that act on the running game. Each does nothing when there is none.
#pragma once

#include "ui/framework/UIButton.h"

namespace glyph {

class Icon;
class Label;

// Serves the turn bar as undo, and the replay bar as cancel.
class UndoButton : public UIButton {
    void OnClick() override;
};

class FastforwardButton : public UIButton {
    void OnClick() override;
};

class SkipButton : public UIButton {
    void OnClick() override;
};

// Abandons the game.
class BinButton : public UIButton {
    void OnClick() override;
    void OnLateUpdate() override;
};

// Its animator's "glowActive" follows the hint that is showing.
class HintsButton : public UIButton {
    void OnClick() override;
    void OnLateUpdate() override;
};

// Holds a replay still, with no menu.
class PauseButton : public UIButton {
public:
    static void Describe(ComponentTable<PauseButton>& table);

private:
    void OnClick() override;
    void OnLateUpdate() override;

    Handle<Icon> m_icon;
    Handle<Label> m_buttonLabel;
};

// A press anywhere on its node folds that part of the HUD away or back, silently. The clips that do so end by
// calling OnAnimationComplete.
class ToggleHudButton : public Component, public PressHandler {
public:
    static void Describe(ComponentTable<ToggleHudButton>& table);

    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnAnimationComplete() { m_animating = false; }

    bool m_animating = false;
    bool m_displaying = true;
};

} // namespace glyph
