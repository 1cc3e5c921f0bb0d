// The player's current missions, the queue they are drawn from, and the timer that lets new ones in.
#pragma once

#include "progress/content/ChallengeTable.h"
#include "progress/save/SaveGameManager.h"

namespace glyph {

class AnalyticsManager;
class Wallet;

class MissionStore {
public:
    MissionStore(SaveGameManager& save, const Wallet& wallet, AnalyticsManager& analytics, const Clock& clock,
                 const ChallengeTable& table = ChallengeTable::Get());

    std::vector<Mission> GetSavedCurrentMissions() const;
    void SaveCurrentMissions(const std::vector<Mission>& missions);
    // Takes it off the current missions.
    void SetMissionComplete(const Mission& mission);
    // Whether cards should show which letters are rare.
    bool GetHasRareLetterMission(GameMode gameMode) const;

    // Every mission of the packs that the player has opened.
    std::vector<Mission> GetAvailableMissions() const;
    // Makes the next suitable mission of the queue a current one. None before the refresh time.
    std::optional<Mission> GetNewMission();
    // For the start of a game: fills the free places if it is time, and gives the current missions.
    std::vector<Mission> TopUpMissions();

    bool GetHasMissionAvailable() const;
    // Starts the timer when it is not running.
    DateTime GetNextRefreshTime();
    DateTime ResetNextRefreshTime();

    bool GetHasNotificationsEnabled() const;
    void SetHasNotificationsEnabled(bool enabled);

private:
    std::optional<DateTime> GetStoredRefreshTime() const;
    bool GetHasRequiredUpgrade(const Mission& mission) const;

    SaveGameManager& m_save;
    const Wallet& m_wallet;
    AnalyticsManager& m_analytics;
    const Clock& m_clock;
    const ChallengeTable& m_table;
};

} // namespace glyph
