// How the interface finds the game on the board. Pieces outlive their games, so they ask each time.
#pragma once

#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"

namespace glyph {

// Null in the menu, and while a game is being set up or taken away.
inline AnimatedState* FindRunningGame() {
    const GameStateManager* manager = GameStateManager::Find();
    return manager ? manager->GetCurrentAnimatedState() : nullptr;
}

// Null in a game for one, and while the other seat waits for a match.
inline const PlayerEntry* FindPartner(const AnimatedState& view) {
    const auto& metaData = view.GetGameMetaData();
    return metaData && view.GetState().GetIsCoopMode() ? metaData->GetOtherPlayer(view.GetState().GetYourUserID())
                                                       : nullptr;
}

} // namespace glyph
