// The interface around a game, as the board sees it. One serves every game of a run.
#pragma once

#include "board/game/BoardHud.h"

namespace glyph {

class GameHud final : public BoardHud {};

} // namespace glyph
