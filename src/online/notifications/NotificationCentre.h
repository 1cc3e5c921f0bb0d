// Turns notifications on, keeps the server told where to push them, and passes on those that arrive.
#pragma once

#include "online/notifications/NotificationData.h"
#include "platform/Notifications.h"

namespace glyph {

class OnlineManager;

class NotificationCentre {
public:
    explicit NotificationCentre(OnlineManager& hub) : m_hub(hub) {}

    bool GetAreNotificationsEnabled() const;
    // They stay on from then on. Only the first call of a run sets anything up: a later one calls back at once, and
    // gives a handle that is not running.
    RoutineHandle InitializeNotifications(std::function<void()> callback = {});
    // Null until they have been turned on in this run.
    NotificationScheduler* GetNotificationsManager() const;

    // Shows a pop-up, and has the games list fetched again.
    void OnNotificationReceived(const NotificationData& notification);
    Signal<const NotificationData&> m_notificationReceived;

    void Update();

private:
    Routine SetUp(std::function<void()> callback);
    void OnMessagingTokenReceived(const std::string& token);
    void OnMessagingTokenForgotten(const std::string& token);
    void OnMessageReceived(const PushMessage& message);
    void UploadPushToken(const std::string& token);

    OnlineManager& m_hub;
    bool m_isSetUp = false;
    // Waits for the save to load. Never logged.
    std::string m_tokenToSend;
    Connection m_onMessage;
    Connection m_onToken;
    Connection m_onTokenForgotten;
};

} // namespace glyph
