/*
 * Links the push service to the hub. SetUp subscribes to its signals, then asks for permission and
 * a token; an arriving message is either followed as a link or announced to the pop-up's
 * listeners. A token takes a slower road: the handlers only park it in m_tokenToSend, Update picks
 * it up, and UploadPushToken stores it under PUSH_TOKEN_KEY once the server has accepted it. The
 * stored token therefore stands for what the server was last known to hold.
 */
#include "online/notifications/NotificationCentre.h"

#include "core/Record.h"
#include "online/OnlineManager.h"
#include "online/games/DeepLinks.h"
#include "progress/PlayerProgress.h"
#include "progress/save/SaveKeys.h"

#include <fmt/core.h>

namespace glyph {
namespace {

constexpr std::string_view DEEPLINK_KEY = "deeplink";

constexpr NotificationChannel CHANNELS[] = {
    {OBJECTIVES_REFRESHED_CHANNEL, "Challenges Ready",
     "Notifies you when the Challenges Book has new challenges waiting for you"},
    {DAILY_CHALLENGE_READY_CHANNEL, "Daily Challenge Ready", "Notifies you when a new Daily Challenge has started"}};

} // namespace

bool NotificationCentre::GetAreNotificationsEnabled() const {
    // Reads the saved choice rather than m_isSetUp, so it can be true in a run that has set
    // nothing up yet.
    return m_hub.m_progress.m_prefs.GetInt(INITIALIZE_NOTIFICATIONS) > 0;
}

RoutineHandle NotificationCentre::InitializeNotifications(std::function<void()> callback) {
    m_hub.DebugLog("OnlineManager.InitializeNotifications called");
    m_hub.m_progress.m_prefs.SetInt(INITIALIZE_NOTIFICATIONS, 1);
    m_hub.m_progress.m_prefs.Save();
    // The flag goes up before the routine starts, so a second call made while SetUp still waits
    // for permission cannot connect the handlers twice.
    if (!std::exchange(m_isSetUp, true))
        return m_hub.StartRoutine(SetUp(std::move(callback)));
    if (callback)
        callback();
    return {};
}

NotificationScheduler* NotificationCentre::GetNotificationsManager() const {
    return m_isSetUp ? &m_hub.m_platform.m_scheduler : nullptr;
}

Routine NotificationCentre::SetUp(std::function<void()> callback) {
    PushMessaging& push = m_hub.m_platform.m_push;
    // Connected before the first co_await, so that a message or token arriving while the player is
    // being asked for permission is not missed.
    m_onMessage = push.m_messageReceived.Connect(std::bind_front(&NotificationCentre::OnMessageReceived, this));
    m_onToken = push.m_tokenReceived.Connect(std::bind_front(&NotificationCentre::OnMessagingTokenReceived, this));
    m_onTokenForgotten =
        push.m_tokenForgotten.Connect(std::bind_front(&NotificationCentre::OnMessagingTokenForgotten, this));
    m_hub.DebugLog("Initializing notifications manager");
    m_hub.m_platform.m_scheduler.Initialize({std::begin(CHANNELS), std::end(CHANNELS)});

    // A failure in either wait ends here, so the callback below runs whether permission was given,
    // refused or never answered properly. It is not told which.
    try {
        m_hub.DebugLog("Firebase Messaging Initialized");
        const bool isGranted = co_await push.RequestPermission();
        m_hub.DebugLog(fmt::format("FirebaseMessaging.RequestPermissionAsync, success: {}", isGranted));
        if (isGranted) {
            const std::string token = co_await push.GetToken();
            // Never the token itself.
            m_hub.DebugLog(fmt::format("FirebaseMessaging.GetTokenAsync, success: {}", !token.empty()));
            OnMessagingTokenReceived(token);
        }
    } catch (const std::exception& error) {
        m_hub.ErrorLog(fmt::format("Setting up push messages failed: {}", error.what()));
    }
    if (callback)
        callback();
}

void NotificationCentre::OnMessagingTokenReceived(const std::string& token) {
    // Replaces a token still waiting: if A and then B arrive before the next Update, only B is
    // uploaded.
    m_tokenToSend = token;
}

// Not stored as registered any more, so that it is uploaded again as a new one would be.
void NotificationCentre::OnMessagingTokenForgotten(const std::string& token) {
    PlayerPrefs& prefs = m_hub.m_progress.m_prefs;
    // Update skips a token equal to the stored one, so the record must go before the same token
    // can be sent again. A record of some other token stays.
    if (prefs.GetString(PUSH_TOKEN_KEY) == token) {
        prefs.SetString(PUSH_TOKEN_KEY, "");
        prefs.Save();
    }
    OnMessagingTokenReceived(token);
}

void NotificationCentre::Update() {
    // Taken out as it is read, so one arrival leads to one upload at most, not one a frame while
    // the reply is awaited.
    const std::string token = std::exchange(m_tokenToSend, {});
    if (!token.empty() && token != m_hub.m_progress.m_prefs.GetString(PUSH_TOKEN_KEY))
        UploadPushToken(token);
}

void NotificationCentre::UploadPushToken(const std::string& token) {
    // The lambda holds its own copy of the token, since the reference is to a local of Update that
    // is gone by the time of the reply.
    m_hub.m_actions.Send("SetPushToken", {{"pushToken", token}}, false, [this, token](bool success, const auto& text) {
        if (!success)
            return;
        // A request that went through is not enough: the body must say so too. Text that cannot be
        // parsed counts as a refusal, and the token stays unrecorded.
        if (DeserializeObject<Json>(text).value_or(Json())["success"] != Json(true))
            return m_hub.DebugLog("Upload did not return success: " + text);
        m_hub.m_progress.m_prefs.SetString(PUSH_TOKEN_KEY, token);
        m_hub.m_progress.m_prefs.Save();
        m_hub.DebugLog("Messaging key set!");
    });
}

void NotificationCentre::OnMessageReceived(const PushMessage& message) {
    const auto link = message.m_data.find(DEEPLINK_KEY);
    if (link == message.m_data.end())
        return;
    m_hub.DebugLog("OnMessageReceived: " + DeepLinks::GetLinkForLog(link->second));
    // A message that opened the app has been tapped already, so its link is followed at once
    // instead of being offered in a pop-up.
    if (message.m_openedApp)
        m_hub.m_links.OnDeeplinkOpened(link->second);
    else
        OnNotificationReceived({message.m_title, message.m_body, link->second});
}

void NotificationCentre::OnNotificationReceived(const NotificationData& notification) {
    m_notificationReceived.Emit(notification);
    m_hub.RefreshGamesList();
}

} // namespace glyph
