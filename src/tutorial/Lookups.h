// What the tutorial actions reach for in the running game. Each finder gives null where there is none, as on the menus.
#pragma once

#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "rules/cards/State.h"
#include "ui/hud/RunningGame.h"

namespace glyph::tutorial {

template <class T>
T* FindModeManager() {
    const GameStateManager* game = GameStateManager::Find();
    return game && game->GetCurrentState() ? game->GetCurrentState()->GetGameManager().GetModeManager<T>() : nullptr;
}

} // namespace glyph::tutorial
