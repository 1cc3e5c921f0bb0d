// The records that are uploaded to the game server's analytics.
#pragma once

#include "core/RecordFwd.h"
#include "rules/modes/GameMode.h"

#include <string>

namespace glyph {

// What every event is stamped with.
struct AnalyticsEvent : PolymorphicRecord {
    static void Describe(RecordTable<AnalyticsEvent>& table);

    std::string m_userID;
    std::string m_versionID;
    std::string m_locationName;
    int m_sessionCount = 0;
    int m_runCount = 0;
    int m_singleplayerRunCount = 0;
    int m_multiplayerRunCount = 0;
    int m_multiplayerSessionCount = 0;
    int m_locationCount = 0;
    int m_eventCount = 0;
    std::string m_clientTime;
    GameMode m_gameMode = GameMode::NONE;
    bool m_isPortrait = false;
    // Its first upload failed.
    bool m_eventOffline = false;
    int m_splitTest = 0;
};

struct DesignEvent final : AnalyticsEvent {
    static void Describe(RecordTable<DesignEvent>& table);

    // Parts joined by colons, the last of which is the value: "GameComplete:Score:120".
    std::string m_eventName;
};

struct ErrorEvent final : AnalyticsEvent {
    static void Describe(RecordTable<ErrorEvent>& table);

    // Each holds its text as a JSON string, quotes and all.
    std::string m_exception;
    std::string m_stackTrace;
    int m_timesOccurred = 0;
};

} // namespace glyph
