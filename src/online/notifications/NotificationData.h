// Something to tell the player: in a pop-up now, or through the system at a set time.
#pragma once

#include "core/DateTime.h"

namespace glyph {

constexpr std::string_view OBJECTIVES_REFRESHED_CHANNEL = "ObjectivesRefreshed";
constexpr std::string_view DAILY_CHALLENGE_READY_CHANNEL = "DailyChallengeReady";

struct NotificationData {
    // A pushed one's texts come from outside: show them literally.
    std::string m_title;
    std::string m_body;
    // For DeepLinks::OnDeeplinkOpened, when the pop-up is tapped.
    std::string m_deeplink;
    // One of the channels above.
    std::string m_notificationCategory;
    std::optional<DateTime> m_scheduledTime;
    std::optional<int> m_id;
};

} // namespace glyph
