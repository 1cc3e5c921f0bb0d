// The platform's own games service: who the local player is, and its leaderboards.
#pragma once

#include "core/Enum.h"
#include "core/Json.h"
#include "core/Routine.h"

#include <functional>

namespace glyph {

NAMED_ENUM(SignInStatus, SUCCESS, INTERNAL_ERROR, CANCELED);

struct LeaderboardScore {
    // From 1.
    int m_rank = 0;
    // Another player wrote it: show it literally.
    std::string m_displayName;
    int64_t m_score = 0;
    bool m_isYou = false;
};

// The screen that shows a leaderboard. It offers itself as Service<LeaderboardView>.
class LeaderboardView {
public:
    // Best first, and ending with your own when that is further down. None when they could not be fetched.
    using Scores = std::optional<std::vector<LeaderboardScore>>;

    virtual ~LeaderboardView() = default;

    // Appears, waiting. The callback that it returns is given the scores on a later frame.
    virtual std::function<void(const Scores&)> ShowLeaderboard(std::string_view title) = 0;
};

// None of its tasks throws.
class GameServices {
public:
    virtual ~GameServices() = default;

    // Only an interactive sign-in may show the player anything.
    virtual Task<SignInStatus> Authenticate(bool isInteractive) = 0;
    virtual bool GetIsAuthenticated() const = 0;
    virtual std::string GetPlayerName() const = 0;
    // The code with which the sign-in service can tell who this player is. Empty when there is none. Never logged.
    virtual Task<std::string> RequestServerSideAccess() = 0;

    // The game is the finished one that made the score, as a document: the leaderboard plays it again.
    virtual Task<bool> ReportScore(std::string leaderboardID, int64_t score, Json game) = 0;
    virtual Routine ShowLeaderboard(std::string leaderboardID, std::string title) = 0;
};

} // namespace glyph
