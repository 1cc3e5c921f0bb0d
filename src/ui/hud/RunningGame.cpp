/*
 * Looks up the game on the board and the other player in it, giving null at whichever step
 * something is missing, so callers need one test.
 */
#include "ui/hud/RunningGame.h"

#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "rules/cards/State.h"

namespace glyph {

AnimatedState* FindRunningGame() {
    const GameStateManager* manager = GameStateManager::Find();
    return manager ? manager->GetCurrentAnimatedState() : nullptr;
}

const PlayerEntry* FindPartner(const AnimatedState& view) {
    const auto& metaData = view.GetGameMetaData();
    // The metadata is tested first, as it can be absent even when there is a view.
    return metaData && view.GetState().GetIsCoopMode() ? metaData->GetOtherPlayer(view.GetState().GetYourUserID())
                                                       : nullptr;
}

} // namespace glyph
