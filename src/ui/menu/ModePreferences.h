// Which modes the player may choose among, and which they chose last.
#pragma once

#include "rules/modes/GameMode.h"

namespace glyph {

// Whether a co-op game begins with the choice of mode and characters.
NAMED_ENUM(CoopModeOption, ASK_EACH_TIME, LAST_SELECTED, MAX);

bool GetIsModeUnlocked(GameMode gameMode);
bool GetHasCharactersUnlocked();

GameMode GetDefaultMode(bool isCoop);
// One is kept for playing alone, and one for co-op.
GameMode GetPreferredMode(bool isCoop);
void SetPreferredMode(GameMode gameMode);

CoopModeOption GetDefaultCoopMode();
void SetDefaultMode(CoopModeOption option);

} // namespace glyph
