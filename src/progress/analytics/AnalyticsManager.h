// Turns what happens in the game into analytics events, and uploads them in batches. Nothing is kept before the player
// has answered the age question, and nothing is sent without their consent. Main thread only.
#pragma once

#include "progress/analytics/AnalyticsEvent.h"
#include "progress/analytics/ErrorHistory.h"
#include "progress/analytics/EventUploader.h"
#include "progress/save/SaveGameManager.h"

namespace glyph {

class RandomSource;

// What only the higher layers know about the moment of an event.
struct AnalyticsContext {
    std::string m_userID;
    std::string m_locationName;
    GameMode m_gameMode = GameMode::NONE;
    bool m_isPortrait = false;
    int m_splitTest = 0;
};

class AnalyticsManager {
public:
    static constexpr float UPLOAD_BUFFER_TIME = 15;
    static constexpr size_t UPLOAD_BUFFER_SIZE = 10;
    // A break this long begins a new session.
    static constexpr std::chrono::minutes SESSION_GAP{30};
    // Numbers the steps that a tutorial reports. Each game, and each end screen, counts from 0 again.
    static inline int s_tutorialStep = 0;

    AnalyticsManager(SaveGameManager& save, const DataFolder& folder, const Clock& clock, RandomSource& random);

    // Whether the age question has been answered, and whether with consent.
    bool GetHasConsentKey() const;
    bool GetAnalyticsConsented() const;
    void SetAnalyticsConsent(bool consented);

    // Once a run, when the save has loaded.
    void StartSession();
    void Update(float deltaTime);
    void OnFocusChanged(bool hasFocus);
    void OnQuit() const { m_errorHistory.Save(); }

    // Parts joined by colons, the last of which is the value: "GameComplete:Score:120".
    void SendDesignEvent(std::string_view eventName);
    void SendErrorEvent(std::string_view text, std::string_view stackTrace = {});
    // Reports the exception nested in it, if there is one.
    void SendErrorEvent(const std::exception& error);
    void SendSpendCurrencyEvent(std::string_view itemID, int amount);
    void SendEarnCurrencyEvent(int amount) const;
    void SendLevelUpEvent(int level);
    void FlushAnalyticsEvents();

    void IncrementSessionCount();
    // Counts at most once a session.
    void IncrementMultiplayerSessionCount();
    int GetRunCount() const;
    int GetSingleplayerRunCount() const;
    int GetMultiplayerRunCount() const;
    int GetMultiplayerSessionCount() const;

    void SetUpload(PostAnalytics post) { m_uploader.m_post = std::move(post); }
    std::function<AnalyticsContext()> m_getContext;
    // For an outside analytics service: an event's name, and its parameters as an object of numbers and texts.
    Signal<const std::string&, const Json&> m_onForwardedEvent;
    // Straight to the outside service, with analytics consent only.
    void ForwardEvent(const std::string& name, const Json& parameters) const;

private:
    template <class Event>
    std::shared_ptr<Event> CreateEvent();
    std::string GetUserID(const AnalyticsContext& context);
    void Forward(const std::string& name, std::string_view parameter, int value) const;
    void Forward(const DesignEvent& event) const;

    SaveGameManager& m_save;
    const Clock& m_clock;
    RandomSource& m_random;
    Connection m_saveReplaced;
    ErrorHistory m_errorHistory;
    EventUploader m_uploader;

    std::vector<std::shared_ptr<AnalyticsEvent>> m_bufferedEvents;
    float m_timer = 0;
    std::optional<DateTime> m_loseFocusTime;
    DateTime m_lastMultiplayerSessionTime;
};

} // namespace glyph
