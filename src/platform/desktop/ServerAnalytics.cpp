#include "platform/desktop/ServerAnalytics.h"

#include "core/Log.h"

namespace glyph {

void ServerAnalytics::LogEvent(std::string name, Json parameters) {
    m_scheduler.Start(Send(std::move(name), std::move(parameters)));
}

Routine ServerAnalytics::Send(std::string name, Json parameters) {
    const Json body = Json::Object{{"name", name}, {"parameters", std::move(parameters)}};
    try {
        co_await m_auth.CallAsUser(ACTION, body);
    } catch (const std::runtime_error& error) {
        // Only the event's name: its parameters say who the player is.
        Log::Info("Recording the analytics event {} failed: {}", name, error.what());
    }
}

} // namespace glyph
