/*
 * Stamps each event with the player, the counters from the save and the current context, holds it
 * in m_bufferedEvents, and passes the buffer on in batches. An event goes from a Send method
 * through CreateEvent into the buffer; Update or StartSession then flushes it, to the outside
 * service by Forward and to the game server by the uploader. The saved consent key has three
 * states, absent, refused and given, and a refusal empties the buffer.
 */
#include "progress/analytics/AnalyticsManager.h"

#include "core/Log.h"
#include "core/RandomSource.h"
#include "core/Record.h"
#include "core/TextFunctions.h"
#include "core/Version.h"
#include "progress/save/SaveKeys.h"

namespace glyph {
namespace {

constexpr std::string_view SESSIONS_COUNT = "SessionsCount";
constexpr std::string_view MULTIPLAYER_SESSIONS_COUNT = "MultiplayerSessionsCount";
constexpr std::string_view ANALYTICS_COUNT = "AnalyticsCount";

// "2026-12-18 09:30:00.250000".
std::string FormatClientTime(DateTime time) {
    const auto date = time.GetCalendarDate();
    // Rounded down to microseconds, so that the fraction fits six digits: 5 microseconds are
    // written as 000005.
    const std::chrono::hh_mm_ss clock(std::chrono::floor<std::chrono::microseconds>(time.GetTimeOfDay()));
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:06}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count(), clock.subseconds().count());
}

} // namespace

AnalyticsManager::AnalyticsManager(SaveGameManager& save, const DataFolder& folder, const Clock& clock,
                                   RandomSource& random)
    : m_save(save), m_clock(clock), m_random(random), m_errorHistory(folder), m_uploader(folder) {
    // Events still waiting belong to the erased save, so they go with it; any other replacement
    // keeps them.
    m_saveReplaced = save.m_onSaveReplaced.Connect([this](SaveReplacement replacement) {
        if (replacement == SaveReplacement::ERASED)
            m_bufferedEvents.clear();
    });
}

bool AnalyticsManager::GetHasConsentKey() const {
    return m_save.HasKey(ANALYTICS_ENABLED_KEY);
}

bool AnalyticsManager::GetAnalyticsConsented() const {
    return m_save.GetInt(ANALYTICS_ENABLED_KEY) > 0;
}

void AnalyticsManager::SetAnalyticsConsent(bool consented) {
    m_save.SetInt(ANALYTICS_ENABLED_KEY, consented ? 1 : 0);
    m_save.Save();
    if (!consented)
        m_bufferedEvents.clear();
}

// The count is raised first, so that the event carries the new session's number.
void AnalyticsManager::StartSession() {
    IncrementSessionCount();
    SendDesignEvent(fmt::format("SessionStarted:{}", PLATFORM_NAME));
    FlushAnalyticsEvents();
}

void AnalyticsManager::Update(float deltaTime) {
    if (m_bufferedEvents.empty())
        return;
    // Time counts only while something is waiting. Ten waiting events send the batch at the next
    // update, however little of the 15 seconds has passed.
    m_timer += deltaTime;
    if (m_timer >= UPLOAD_BUFFER_TIME || m_bufferedEvents.size() >= UPLOAD_BUFFER_SIZE) {
        m_timer = 0;
        FlushAnalyticsEvents();
    }
}

void AnalyticsManager::OnFocusChanged(bool hasFocus) {
    const DateTime now = m_clock.GetUtcNow();
    // Without an earlier loss of focus the gap is zero, and a return after exactly 30 minutes
    // still belongs to the old session.
    if (hasFocus && now - m_loseFocusTime.value_or(now) > SESSION_GAP)
        IncrementSessionCount();
    m_loseFocusTime = hasFocus ? std::nullopt : std::optional(now);
}

template <class Event>
std::shared_ptr<Event> AnalyticsManager::CreateEvent() {
    const AnalyticsContext context = m_getContext ? m_getContext() : AnalyticsContext();
    const auto event = std::make_shared<Event>();
    event->m_userID = GetUserID(context);
    event->m_versionID = APP_VERSION;
    event->m_locationName = context.m_locationName;
    event->m_sessionCount = m_save.GetInt(SESSIONS_COUNT);
    event->m_runCount = GetRunCount();
    event->m_singleplayerRunCount = GetSingleplayerRunCount();
    event->m_multiplayerRunCount = GetMultiplayerRunCount();
    event->m_multiplayerSessionCount = GetMultiplayerSessionCount();
    event->m_locationCount = m_save.GetInt(LOCATION_COUNT);
    // This uses up a number even for an event that is then only logged, so the numbers that reach
    // the server can have gaps.
    event->m_eventCount = m_save.Increment(ANALYTICS_COUNT) - 1;
    event->m_clientTime = FormatClientTime(m_clock.GetLocalNow());
    event->m_gameMode = context.m_gameMode;
    event->m_isPortrait = context.m_isPortrait;
    event->m_splitTest = context.m_splitTest;
    return event;
}

// An ID from the context wins. Otherwise one is made on first use and saved, so that later events
// and runs report the same player.
std::string AnalyticsManager::GetUserID(const AnalyticsContext& context) {
    if (!GetIsBlank(context.m_userID))
        return context.m_userID;
    if (!m_save.HasKey(USER_ID_KEY)) {
        m_save.SetString(USER_ID_KEY, fmt::format("ID_{}W{}", PLATFORM_NAME.front(), GetUniqueID(m_clock, m_random)));
        m_save.Save();
    }
    return m_save.GetString(USER_ID_KEY);
}

// Before the age question is answered the event is made and logged but not kept; after a refusal
// it is not even made.
void AnalyticsManager::SendDesignEvent(std::string_view eventName) {
    if (GetHasConsentKey() && !GetAnalyticsConsented())
        return;
    const auto event = CreateEvent<DesignEvent>();
    event->m_eventName = eventName;
    Log::Info("{}", WithheldWhose(ToJsonValue(std::shared_ptr<AnalyticsEvent>(event))).Write());
    if (GetHasConsentKey())
        m_bufferedEvents.push_back(event);
}

void AnalyticsManager::SendErrorEvent(std::string_view text, std::string_view stackTrace) {
    if (!GetAnalyticsConsented())
        return;
    // Counting comes after the consent check because it also marks the error as reported. The
    // stack trace is part of the key, so one message from two places counts as two errors.
    const auto timesOccurred = m_errorHistory.Count(fmt::format("{}: {}", text, stackTrace), m_clock.GetUtcNow());
    if (!timesOccurred)
        return;
    const auto event = CreateEvent<ErrorEvent>();
    event->m_exception = Json(text).Write();
    event->m_stackTrace = Json(stackTrace).Write();
    event->m_timesOccurred = *timesOccurred;
    Log::Info("{}", WithheldWhose(ToJsonValue(std::shared_ptr<AnalyticsEvent>(event))).Write());
    m_bufferedEvents.push_back(event);
}

void AnalyticsManager::SendErrorEvent(const std::exception& error) {
    try {
        // Throws the nested exception if there is one, and the handler below then reports its
        // text, with the outer text in place of a stack trace. Otherwise the next line reports the
        // error itself.
        std::rethrow_if_nested(error);
        SendErrorEvent(error.what());
    } catch (const std::exception& inner) {
        SendErrorEvent(inner.what(), error.what());
    }
}

void AnalyticsManager::SendSpendCurrencyEvent(std::string_view itemID, int amount) {
    SendDesignEvent(fmt::format("SpendCurrency:{}:{}", itemID, amount));
    Forward("spend_virtual_currency", itemID, amount);
}

void AnalyticsManager::SendEarnCurrencyEvent(int amount) const {
    Forward("earn_virtual_currency", "currency", amount);
}

void AnalyticsManager::SendLevelUpEvent(int level) {
    SendDesignEvent(fmt::format("SendLevelUpEvent:{}", level));
    Forward("level_up", "level", level);
}

void AnalyticsManager::Forward(const std::string& name, std::string_view parameter, int value) const {
    ForwardEvent(name, Json::Object{{std::string(parameter), value}});
}

void AnalyticsManager::ForwardEvent(const std::string& name, const Json& parameters) const {
    if (GetAnalyticsConsented())
        m_onForwardedEvent.Emit(name, parameters);
}

// GameComplete:Score:120 becomes the name GameComplete_Score with the value 120. A text without a
// colon is all value, with an empty name.
void AnalyticsManager::Forward(const DesignEvent& event) const {
    const size_t lastColon = event.m_eventName.rfind(':');
    const bool hasName = lastColon != std::string::npos;
    std::string name = event.m_eventName.substr(0, hasName ? lastColon : 0);
    std::ranges::replace(name, ':', '_');
    const std::string value = event.m_eventName.substr(hasName ? lastColon + 1 : 0);

    Json parameters = ToJsonValue<AnalyticsEvent>(event);
    // The signal promises numbers and texts only, so true goes out as the text "true".
    for (auto& [key, member] : parameters.AsObject()) {
        if (member.GetIsBool())
            member = member.Write();
    }
    parameters.Set("eventName", value);
    if (!value.empty())
        parameters.Set("eventValue", value);
    m_onForwardedEvent.Emit(name, parameters);
}

void AnalyticsManager::FlushAnalyticsEvents() {
    if (m_bufferedEvents.empty() || !GetAnalyticsConsented())
        return;
    // The buffer is emptied before anything is sent, so events that listeners cause meanwhile wait
    // for the next batch.
    const auto batch = std::exchange(m_bufferedEvents, {});
    try {
        for (const auto& event : batch) {
            if (const auto design = std::dynamic_pointer_cast<DesignEvent>(event))
                Forward(*design);
        }
        Json events = ToJsonValue(batch);
        Log::Info("Sending data: {}", WithheldWhose(events).Write());
        // The uploader calls this only if the upload fails while it is also sending offline
        // events; at other times it writes a failed batch to its file.
        m_uploader.Upload(std::move(events), [this, batch] {
            m_bufferedEvents.insert(m_bufferedEvents.end(), batch.begin(), batch.end());
        });
    } catch (const std::exception& error) {
        Log::Error("FlushAnalyticsEvents() error: {}", error.what());
    }
}

void AnalyticsManager::IncrementSessionCount() {
    // An install's first session is number 0.
    m_save.Increment(SESSIONS_COUNT, -1);
    m_save.Save();
}

void AnalyticsManager::IncrementMultiplayerSessionCount() {
    // The gap is measured from the last session counted, not from the last call: after a count at
    // minute 0, a call at minute 20 is ignored and one at minute 40 counts.
    if (m_clock.GetUtcNow() - m_lastMultiplayerSessionTime <= SESSION_GAP)
        return;
    m_lastMultiplayerSessionTime = m_clock.GetUtcNow();
    m_save.Increment(MULTIPLAYER_SESSIONS_COUNT);
}

int AnalyticsManager::GetRunCount() const {
    return m_save.GetInt(GAMES_COUNT);
}

int AnalyticsManager::GetSingleplayerRunCount() const {
    return m_save.GetInt(SINGLEPLAYER_GAMES_COUNT);
}

int AnalyticsManager::GetMultiplayerRunCount() const {
    return m_save.GetInt(MULTIPLAYER_GAMES_COUNT);
}

int AnalyticsManager::GetMultiplayerSessionCount() const {
    return m_save.GetInt(MULTIPLAYER_SESSIONS_COUNT);
}

} // namespace glyph
