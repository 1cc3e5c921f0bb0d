// What the tutorial actions reach for: the save, and the running game and its parts. Each of the finders gives null
// where there is none, as on the menus.
#pragma once

#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"

namespace glyph {
class SaveGameManager;
}

namespace glyph::tutorial {

SaveGameManager& GetSave();

inline AnimatedState* FindView() {
    const GameStateManager* game = GameStateManager::Find();
    return game ? game->GetCurrentAnimatedState() : nullptr;
}

template <class T>
T* FindModeManager() {
    const GameStateManager* game = GameStateManager::Find();
    return game && game->GetCurrentState() ? game->GetCurrentState()->GetGameManager().GetModeManager<T>() : nullptr;
}

// Whether the player could move a card now: the board is theirs, loaded and still, and no replay covers it.
bool GetIsBoardInputEnabled();

} // namespace glyph::tutorial
