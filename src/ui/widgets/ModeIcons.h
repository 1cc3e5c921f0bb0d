// The Material icon that stands for a game mode.
#pragma once

#include "rules/modes/GameMode.h"

namespace glyph {

inline std::string_view GetModeIcon(GameMode gameMode) {
    if (GetIsCoopMode(gameMode))
        return "people";
    if (GetIsDailyMode(gameMode))
        return "today";
    if (GetIsAdventureMode(gameMode))
        return "terrain";
    return GetIsZenMode(gameMode) ? "spa" : "whatshot";
}

} // namespace glyph
