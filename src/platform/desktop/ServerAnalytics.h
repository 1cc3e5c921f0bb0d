// Analytics in place of a phone's service: each event is recorded on our own server, for the signed-in user.
#pragma once

#include "platform/Analytics.h"
#include "platform/desktop/ServerAuthentication.h"

namespace glyph {

class ServerAnalytics final : public AnalyticsService {
public:
    static constexpr std::string_view ACTION = "Analytics/Log";

    ServerAnalytics(ServerAuthentication& auth, Scheduler& scheduler) : m_auth(auth), m_scheduler(scheduler) {}

    void LogEvent(std::string name, Json parameters) override;

private:
    Routine Send(std::string name, Json parameters);

    ServerAuthentication& m_auth;
    Scheduler& m_scheduler;
};

} // namespace glyph
