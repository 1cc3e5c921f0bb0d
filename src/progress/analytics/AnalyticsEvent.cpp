/*
 * Lists the JSON keys under which analytics events are written, with the shared fields described
 * once on the base and taken over by both event types.
 */
#include "progress/analytics/AnalyticsEvent.h"

#include "core/Record.h"

namespace glyph {
namespace {

const KnownType<DesignEvent> KNOWN_DESIGN("DesignEvent");
const KnownType<ErrorEvent> KNOWN_ERROR("ErrorEvent");

} // namespace

// Other code goes by two of these keys as text: WithheldWhose hides userID in the log, and
// EventUploader sets eventOffline. A key renamed here must be renamed there too.
void AnalyticsEvent::Describe(RecordTable<AnalyticsEvent>& table) {
    table.Field("userID", &AnalyticsEvent::m_userID)
        .Field("versionID", &AnalyticsEvent::m_versionID)
        .Field("locationName", &AnalyticsEvent::m_locationName)
        .Field("sessionCount", &AnalyticsEvent::m_sessionCount)
        .Field("runCount", &AnalyticsEvent::m_runCount)
        .Field("singleplayerRunCount", &AnalyticsEvent::m_singleplayerRunCount)
        .Field("multiplayerRunCount", &AnalyticsEvent::m_multiplayerRunCount)
        .Field("multiplayerSessionCount", &AnalyticsEvent::m_multiplayerSessionCount)
        .Field("locationCount", &AnalyticsEvent::m_locationCount)
        .Field("eventCount", &AnalyticsEvent::m_eventCount)
        .Field("clientTime", &AnalyticsEvent::m_clientTime)
        .Field("gameMode", &AnalyticsEvent::m_gameMode)
        .Field("isPortrait", &AnalyticsEvent::m_isPortrait)
        .Field("eventOffline", &AnalyticsEvent::m_eventOffline)
        .Field("splitTest", &AnalyticsEvent::m_splitTest);
}

void DesignEvent::Describe(RecordTable<DesignEvent>& table) {
    table.Field("eventName", &DesignEvent::m_eventName).Inherit<AnalyticsEvent>();
}

// The first two texts are JSON strings already, so writing the event escapes them a second time:
// an error text of boom is held as "boom", quotes included, and goes out as "\"boom\"".
void ErrorEvent::Describe(RecordTable<ErrorEvent>& table) {
    table.Field("exception", &ErrorEvent::m_exception)
        .Field("stackTrace", &ErrorEvent::m_stackTrace)
        .Field("timesOccurred", &ErrorEvent::m_timesOccurred)
        .Inherit<AnalyticsEvent>();
}

} // namespace glyph
