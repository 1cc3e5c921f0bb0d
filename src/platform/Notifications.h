// Messages that reach the player from outside the game: pushed by the server, or scheduled on this device.
#pragma once

#include "core/DateTime.h"
#include "core/Routine.h"
#include "core/Signal.h"

#include <map>

namespace glyph {

struct PushMessage {
    std::string m_title;
    std::string m_body;
    std::map<std::string, std::string, std::less<>> m_data;
    // The player tapped it.
    bool m_openedApp = false;
};

class PushMessaging {
public:
    virtual ~PushMessaging() = default;

    // Messages arrive from the first time that it is granted.
    virtual Task<bool> RequestPermission() = 0;
    // The address of this installation. Empty when it has none yet. Never logged.
    virtual Task<std::string> GetToken() = 0;

    Signal<const PushMessage&> m_messageReceived;
    Signal<const std::string&> m_tokenReceived;
    // The service no longer knows this token, which must be registered again to bring messages.
    Signal<const std::string&> m_tokenForgotten;
    // Whether this installation registers for messages as soon as its player has signed in, without being asked.
    bool m_isTokenRegistrationOnInitEnabled = false;
};

struct NotificationChannel {
    std::string_view m_id;
    std::string_view m_title;
    std::string_view m_description;
};

struct LocalNotification {
    std::optional<int> m_id;
    // A channel's id.
    std::string m_group;
    std::string m_smallIcon;
    // None is at once.
    std::optional<DateTime> m_deliveryTime;
    std::string m_title;
    std::string m_subtitle;
};

class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;

    virtual void Initialize(std::vector<NotificationChannel> channels) = 0;
    // False for a group that is no channel.
    virtual bool Schedule(LocalNotification notification) = 0;
    virtual void Cancel(int id) = 0;
};

} // namespace glyph
