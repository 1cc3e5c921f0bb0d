// Follows the current missions through one game: how far each has come, what is new to show, and what carries over to
// the next game. The missions tab and the results both show one of these.
#pragma once

#include "rules/records/Mission.h"
#include "rules/records/StatContainer.h"

namespace glyph {

class MissionStore;

class MissionTracker {
public:
    struct Row {
        bool GetIsComplete() const { return m_mission.m_forceCompleted || m_progress >= m_mission.m_overrideTarget; }
        // Whether there is progress that the player has not seen.
        bool GetHasChange() const {
            return m_progress > m_shownProgress && m_shownProgress < m_mission.m_overrideTarget;
        }

        Mission m_mission;
        int m_progress = 0;
        int m_shownProgress = 0;
    };

    // The statistics are yours in the game as it is loaded, and may be null. A resumed game has already carried over
    // what they hold.
    MissionTracker(MissionStore& store, std::vector<Mission> missions, const StatContainer* yourStats,
                   GameMode yourMode);

    const std::vector<Row>& GetRows() const { return m_rows; }
    bool GetHasIncompleteMission() const;
    std::vector<Mission> GetCompletedMissions() const;

    // For after each turn. Returns whether any row has a change to show.
    bool UpdateMissions(const StatContainer* yourStats);
    // The same for the end of the game, which it counts for the missions about games played. Call it once.
    bool UpdateAtGameEnd(const StatContainer* yourStats);
    void MarkShown(int index);

    // Stores the missions, with the progress of those that count over many games.
    void SaveCurrentMissions();
    // Each of these saves too.
    void ForceComplete(int index);
    void SkipMission(int index);
    // Gives the missions that it removed, for their rewards to be granted.
    std::vector<Mission> RemoveCompletedMissions();

private:
    MissionStore& m_store;
    GameMode m_yourMode;
    std::vector<Row> m_rows;
};

} // namespace glyph
