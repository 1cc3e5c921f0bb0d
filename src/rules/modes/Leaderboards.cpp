/*
 * Builds the lowercase key that names a leaderboard, such as "coop_score", from a mode's family
 * and a kind of board. Both cooperative modes give the same key, while a mode without a family, or
 * the MAX kind, gives none.
 */
#include "rules/modes/Leaderboards.h"

#include "core/Strings.h"

#include <fmt/core.h>

namespace glyph {

std::string_view GetLeaderboardFamilyName(GameMode gameMode) {
    switch (gameMode) {
    case GameMode::COOPERATIVE:
    case GameMode::COOPERATIVE_ZEN:
        return "Coop";
    case GameMode::ZEN:
        return "Zen";
    case GameMode::ADVANCED:
        return "Advanced";
    default:
        return {};
    }
}

std::optional<std::string> GetLeaderboardKey(GameMode gameMode, LeaderboardID leaderboardID) {
    const std::string_view family = GetLeaderboardFamilyName(gameMode);
    if (family.empty() || leaderboardID == LeaderboardID::MAX)
        return std::nullopt;
    return ToLower(fmt::format("{}_{}", family, ToString(leaderboardID)));
}

} // namespace glyph
