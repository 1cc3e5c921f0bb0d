// How the interface finds the game on the board. Pieces outlive their games, so they ask each time.
#pragma once

namespace glyph {

class AnimatedState;
struct PlayerEntry;

// Null in the menu, and while a game is being set up or taken away.
AnimatedState* FindRunningGame();

// Null in a game for one, and while the other seat waits for a match.
const PlayerEntry* FindPartner(const AnimatedState& view);

} // namespace glyph
