// Every action that the server answers, by subject.
#pragma once

#include "server/Request.h"

namespace glyph {

// In place of a phone's services: signing in, and then saved games, leaderboards, remote values and push.
std::span<const Route> GetAuthRoutes();
std::span<const Route> GetPlatformRoutes();
// The events that would go to a phone's analytics service.
std::span<const Route> GetAnalyticsRoutes();

// The game's own.
std::span<const Route> GetPlayerRoutes();
std::span<const Route> GetCoopRoutes();
std::span<const Route> GetFriendRoutes();
std::span<const Route> GetDailyRoutes();

// The user whom the request's "uid" names. Refuses unless its token is theirs and has not expired.
std::string Authenticate(Request& request);

} // namespace glyph
