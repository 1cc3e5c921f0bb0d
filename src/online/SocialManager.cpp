/*
 * Sends scores, notifications and review requests to the platform through the hub. Public calls
 * return at once, and those that must wait start a routine on the hub's scheduler, whose outcome
 * goes to the log and not to the caller. m_hasSignedIn gates scores and the player's name, and
 * ProcessAuthentication is what sets it. Choices that must outlast a session go into the save,
 * which is written straight away.
 */
#include "online/SocialManager.h"

#include "core/Log.h"
#include "core/Record.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"
#include "progress/save/SaveKeys.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

constexpr std::string_view AUTO_INITIALIZE_SERVICES = "socialAutoInitialize";
constexpr std::string_view HAS_ANSWERED_DISPLAY_NAME = "publicDisplayNameRequest";
constexpr std::string_view HAS_REQUESTED_REVIEW = "reviewRequest";

constexpr std::string_view STORE_PAGE = "market://details?id=com.pavona.glyphtumble";
constexpr std::string_view NOTIFICATION_ICON = "icon_0";

// By LeaderboardID.
constexpr std::string_view LEADERBOARD_TITLES[] = {"High Scores", "Cascades in a Game", "Classic High Scores",
                                                   "Cascades in a Turn"};

} // namespace

SocialManager& SocialManager::Instance() {
    return OnlineManager::Instance().m_social;
}

void SocialManager::ProcessAuthentication(bool success) {
    Log::Info("Processing authentication success state: {}", success);
    m_hasSignedIn = success;
    m_hub.m_progress.m_save.SetInt(AUTO_INITIALIZE_SERVICES, success);
    m_hub.m_progress.m_save.Save();
    DebugLog(fmt::format("ProcessAuthentication success:{}", success));
}

void SocialManager::DebugLog(std::string_view text) {
    m_hub.DebugLog(text);
}

void SocialManager::SignOut() {
    // Asks the provider only while signed in. m_hasSignedIn is left for ProcessAuthentication to
    // change.
    if (OnlineProvider* provider = m_hub.m_account.GetMainProvider(); provider && m_hasSignedIn)
        provider->SignOut();
}

std::string SocialManager::GetUsername(bool force) const {
    const OnlineProvider* provider = m_hub.m_account.GetMainProvider();
    // `force` gets past the player's choice, but not past the need to be signed in.
    const bool isAllowed = force || m_hub.m_progress.m_save.GetInt(USES_SOCIAL_DISPLAY_NAME) != 0;
    return m_hasSignedIn && isAllowed && provider ? provider->GetDisplayName() : "";
}

void SocialManager::SetUseDisplayName(bool use) {
    SaveGameManager& save = m_hub.m_progress.m_save;
    save.SetInt(USES_SOCIAL_DISPLAY_NAME, use);
    // Recorded for a refusal as well, so "no" can be told from "not answered yet".
    save.SetInt(HAS_ANSWERED_DISPLAY_NAME, 1);
    save.Save();
}

void SocialManager::SubmitHighScore(GameMode gameMode, LeaderboardID leaderboardID, int64_t value, const State& game) {
    DebugLog(fmt::format("Submitting leaderboard, mode: {}, leaderboard: {}, score: {}, hasLoadedAchievements: {}",
                         ToString(gameMode), ToString(leaderboardID), value, m_hasSignedIn));
    if (!m_hasSignedIn)
        return;
    // The game is turned into JSON before the routine starts, because the routine may outlast the
    // State that the caller lent.
    if (auto leaderboard = GetLeaderboardKey(gameMode, leaderboardID))
        m_hub.StartRoutine(ReportScore(std::move(*leaderboard), value, ToJsonValue(game)));
    else
        Log::Error("SubmitHighScore failed, no supported game mode: {}", ToString(gameMode));
}

// The parameters are taken by value, so they live in the coroutine's frame across each wait. A
// reference or view could dangle by the time the score is sent.
Routine SocialManager::ReportScore(std::string leaderboard, int64_t value, Json game) {
    GameServices& services = m_hub.m_platform.m_gameServices;
    if (services.GetIsAuthenticated()) {
        // Platform services can be signed in while the player's main account is with another
        // provider; the score is then dropped.
        if (!m_hub.m_account.GetIsPreferredProvider(m_hub.m_account.GetMainProvider()))
            co_return;
    } else {
        // Once a sign-in has been attempted, a score does not prompt another.
        if (m_attemptedSocialLoad)
            co_return;
        const SignInStatus status = co_await services.Authenticate(false);
        ProcessAuthentication(status == SignInStatus::SUCCESS);
        // Reads the flag that ProcessAuthentication has just set from the status.
        if (!m_hasSignedIn)
            co_return;
    }
    const bool wasReported = co_await services.ReportScore(leaderboard, value, std::move(game));
    Log::Info("Submitting leaderboard result: {}", wasReported);
}

void SocialManager::ShowLeaderboard(GameMode gameMode, LeaderboardID leaderboardID) {
    const auto leaderboard = GetLeaderboardKey(gameMode, leaderboardID);
    Log::Info("Attempting to show leaderboard: {}", leaderboard.value_or(""));
    // With no provider, or for a mode without leaderboards, the log line above is all that
    // happens.
    if (OnlineProvider* provider = m_hub.m_account.GetMainProvider(); provider && leaderboard) {
        const std::string_view title = LEADERBOARD_TITLES[static_cast<int>(leaderboardID)];
        provider->ShowLeaderboard(*leaderboard, fmt::format("{} {}", GetLeaderboardFamilyName(gameMode), title));
    }
}

void SocialManager::ScheduleNotification(NotificationData notificationData) {
    m_hub.StartRoutine(ScheduleRoutine(std::move(notificationData)));
}

Routine SocialManager::ScheduleRoutine(NotificationData data) {
    const RoutineHandle settingUp = m_hub.m_notifications.InitializeNotifications();
    co_await settingUp;
    NotificationScheduler* scheduler = m_hub.m_notifications.GetNotificationsManager();
    // Setting up may end without a scheduler, and then the notification is dropped without a log
    // line.
    if (!scheduler)
        co_return;
    // Cancelling comes before scheduling; the other way round, the cancel would hit the new
    // notification, which has the same id.
    if (data.m_id)
        scheduler->Cancel(*data.m_id);
    const bool isScheduled =
        scheduler->Schedule({data.m_id, data.m_notificationCategory, std::string(NOTIFICATION_ICON),
                             data.m_scheduledTime, data.m_title, data.m_body});
    Log::Info("Scheduled notification result is: {}", isScheduled);
    if (data.m_scheduledTime) {
        Log::Info("Notification scheduled in {}",
                  FormatCountdown(*data.m_scheduledTime - m_hub.m_progress.m_clock.GetUtcNow()));
    }
}

void SocialManager::CancelNotification(int notificationID) {
    // The routine sets notifications up before it cancels, so it is not started for a player who
    // has them off.
    if (m_hub.m_notifications.GetAreNotificationsEnabled())
        m_hub.StartRoutine(CancelRoutine(notificationID));
}

Routine SocialManager::CancelRoutine(int notificationID) {
    const RoutineHandle settingUp = m_hub.m_notifications.InitializeNotifications();
    co_await settingUp;
    if (NotificationScheduler* scheduler = m_hub.m_notifications.GetNotificationsManager();
        scheduler && notificationID > 0)
        scheduler->Cancel(notificationID);
}

void SocialManager::RequestReview() {
    Log::Info("Trying to request the rating window");
    // Saved before the outcome is known, so a request that fails or is cut short still counts as
    // made.
    m_hub.m_progress.m_save.SetInt(HAS_REQUESTED_REVIEW, 1);
    m_hub.m_progress.m_save.Save();
    // Ends a request still under way, so that two never run side by side.
    m_review.Stop();
    m_review = m_hub.StartRoutine(ReviewRoutine());
}

Routine SocialManager::ReviewRoutine() {
    AppStore& store = m_hub.m_platform.m_store;
    bool succeeded = co_await store.PrepareReview();
    // The launch is tried only after a successful preparation. If either step fails, the store
    // page opens instead.
    if (succeeded)
        succeeded = co_await store.LaunchReview();
    if (!succeeded)
        OpenRatingUrl();
}

bool SocialManager::GetHasRequestedReview() const {
    return m_hub.m_progress.m_save.GetInt(HAS_REQUESTED_REVIEW) > 0;
}

void SocialManager::OpenRatingUrl() {
    m_hub.m_platform.m_store.OpenPage(STORE_PAGE);
}

} // namespace glyph
