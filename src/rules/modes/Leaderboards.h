// The leaderboards that the game has: one of each kind for each family of modes that keeps high scores.
#pragma once

#include "rules/modes/GameMode.h"

#include <optional>
#include <string>

namespace glyph {

NAMED_ENUM(LeaderboardID, SCORE, CASCADES, SCORE_OLD, CASCADES_TURN, MAX);

// The modes of one family share their leaderboards. Empty for a mode that has none.
std::string_view GetLeaderboardFamilyName(GameMode gameMode);
// None for a mode that has no leaderboards.
std::optional<std::string> GetLeaderboardKey(GameMode gameMode, LeaderboardID leaderboardID);

} // namespace glyph
