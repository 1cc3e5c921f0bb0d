/*
 * Answers at once the two calls that wait on a player's choice, so a game without an interface can
 * go on.
 */
#include "board/game/BoardHud.h"

#include "board/game/AnimatedState.h"
#include "board/game/Rewinder.h"

namespace glyph {

void BoardHud::ChooseGameMode(std::function<void(GameMode)> onChosen) {
    onChosen(GameMode::COOPERATIVE_ZEN);
}

void BoardHud::ShowLastTurnReplay(AnimatedState& animatedState, bool) {
    animatedState.GetRewinder().PlayLastTurn();
}

} // namespace glyph
