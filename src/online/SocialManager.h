// The game's use of the platform's leaderboards, its local notifications and its store.
#pragma once

#include "core/Routine.h"
#include "online/notifications/NotificationData.h"
#include "rules/modes/Leaderboards.h"

namespace glyph {

class OnlineManager;
class State;

class SocialManager {
public:
    explicit SocialManager(OnlineManager& hub) : m_hub(hub) {}

    // The hub's.
    static SocialManager& Instance();

    void ProcessAuthentication(bool success);
    // Into the log, and the debug text that the feed shows to those who look after the game.
    void DebugLog(std::string_view text);
    bool GetHasSignedIn() const { return m_hasSignedIn; }
    void SignOut();
    // Whether the platform has been asked to sign its player in before. From now on it has.
    bool TakeAttemptedSocialLoad() { return std::exchange(m_attemptedSocialLoad, true); }

    // Empty unless the player is signed in and, without `force`, has allowed their name to be used.
    std::string GetUsername(bool force) const;
    void SetUseDisplayName(bool use);

    // None for a mode that has no leaderboards.
    static std::optional<std::string> GetLeaderboardKey(GameMode gameMode, LeaderboardID leaderboardID) {
        return glyph::GetLeaderboardKey(gameMode, leaderboardID);
    }
    // The finished game goes with the value, for the server to play again.
    void SubmitHighScore(GameMode gameMode, LeaderboardID leaderboardID, int64_t value, const State& game);
    void ShowLeaderboard(GameMode gameMode, LeaderboardID leaderboardID);

    // Turns notifications on. One with an id takes the place of any other with that id.
    void ScheduleNotification(NotificationData notificationData);
    void CancelNotification(int notificationID);

    void RequestReview();
    bool GetHasRequestedReview() const;
    void OpenRatingUrl();

private:
    Routine ReportScore(std::string leaderboard, int64_t value, Json game);
    Routine ScheduleRoutine(NotificationData data);
    Routine CancelRoutine(int notificationID);
    Routine ReviewRoutine();

    OnlineManager& m_hub;
    bool m_hasSignedIn = false;
    bool m_attemptedSocialLoad = false;
    RoutineHandle m_review;
};

} // namespace glyph
