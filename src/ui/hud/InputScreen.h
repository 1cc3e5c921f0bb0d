// Stands for the board among the screens, so that a game is never left with nothing showing, and answers the
// interface's questions about the board's input whether or not there is a board.
#pragma once

#include "ui/framework/UIScreen.h"

namespace glyph {

class CardVisual;
class InputController;

class InputScreen : public UIScreen {
public:
    InputScreen() : UIScreen(ScreenType::INPUT) {}

    void OnFocus() override { GetNode().SetActive(true); }
    bool GetIsDismissible() const override;

    // Null without a game.
    static InputController* GetInputController();
    static float GetZoomAmount();
    static bool GetCanSelect();
    static CardVisual* GetSelectedCard();
    static bool GetHasCardSelected() { return GetSelectedCard() != nullptr; }
    static void SetInputEnabled(bool isEnabled);
};

} // namespace glyph
