/*
 * Answers the interface's questions about board input by looking up the game's InputController at
 * each call, with neutral answers when there is none: a zoom of 1, no selecting and no selected
 * card.
 */
#include "ui/hud/InputScreen.h"

#include "board/game/GameStateManager.h"
#include "board/input/InputController.h"
#include "engine/scene/ComponentTable.h"

namespace glyph {

REGISTER_COMPONENT(InputScreen);

bool InputScreen::GetIsDismissible() const {
    return !GameStateManager::Exists();
}

InputController* InputScreen::GetInputController() {
    // Instance is reached only once Exists has said yes. The result can be null, so every caller
    // tests it.
    return GameStateManager::Exists() ? GameStateManager::Instance().GetInputController() : nullptr;
}

float InputScreen::GetZoomAmount() {
    const InputController* input = GetInputController();
    return input ? input->GetZoomAmount() : 1;
}

bool InputScreen::GetCanSelect() {
    const InputController* input = GetInputController();
    return input && input->GetCanSelect();
}

CardVisual* InputScreen::GetSelectedCard() {
    const InputController* input = GetInputController();
    return input ? input->GetSelectedCard() : nullptr;
}

void InputScreen::SetInputEnabled(bool isEnabled) {
    if (InputController* input = GetInputController())
        input->SetInputEnabled(isEnabled);
}

} // namespace glyph
