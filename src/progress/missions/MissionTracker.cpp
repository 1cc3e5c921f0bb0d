/*
 * Holds one row for each mission, with the progress worked out from the game's statistics and the
 * progress last shown. The constructor sets the starting point, UpdateMissions recomputes every
 * row after a turn, and MarkShown brings the shown value level. Changes stay in memory until one
 * of the saving methods hands all the remaining missions to the MissionStore, replacing its list.
 */
#include "progress/missions/MissionTracker.h"

#include "core/Lists.h"
#include "core/Numbers.h"
#include "progress/missions/MissionStore.h"

namespace glyph {
namespace {

bool GetCarriesOver(const Mission& mission) {
    return mission.m_challengeMetadata.m_statScope == StatScope::TOTAL;
}

} // namespace

MissionTracker::MissionTracker(MissionStore& store, std::vector<Mission> missions, const StatContainer* yourStats,
                               GameMode yourMode)
    : m_store(store), m_yourMode(yourMode) {
    for (Mission& mission : missions) {
        const auto counted = ChallengeData(mission.m_challengeMetadata).GetProgress(yourStats, yourMode, false);
        // What a total already counts on loading becomes its starting point, so that a resumed
        // game does not add it again. Other missions start from 0.
        mission.m_initialChallengeValue = GetCarriesOver(mission) ? counted.value_or(0) : 0;
        // Read before the mission is moved into its row on the next line.
        const int carried = mission.m_persistentProgress;
        m_rows.push_back({std::move(mission), carried, carried});
    }
    UpdateMissions(yourStats);
}

bool MissionTracker::GetHasIncompleteMission() const {
    return !std::ranges::all_of(m_rows, &Row::GetIsComplete);
}

std::vector<Mission> MissionTracker::GetCompletedMissions() const {
    std::vector<Mission> completed;
    for (const Row& row : m_rows) {
        if (row.GetIsComplete())
            completed.push_back(row.m_mission);
    }
    return completed;
}

bool MissionTracker::UpdateMissions(const StatContainer* yourStats) {
    for (Row& row : m_rows) {
        Mission& mission = row.m_mission;
        const auto counted = ChallengeData(mission.m_challengeMetadata).GetProgress(yourStats, m_yourMode, false);
        // Without statistics to count, the progress carried so far stands.
        row.m_progress = mission.GetProgress(counted).value_or(mission.m_persistentProgress);
        // Both values must move together: the new progress already includes everything counted up
        // to here, so the next update has to start from this count.
        if (GetCarriesOver(mission) && counted) {
            mission.m_persistentProgress = row.m_progress;
            mission.m_initialChallengeValue = *counted;
        }
    }
    return std::ranges::any_of(m_rows, &Row::GetHasChange);
}

bool MissionTracker::UpdateAtGameEnd(const StatContainer* yourStats) {
    for (Row& row : m_rows) {
        const ChallengeMetadata& metadata = row.m_mission.m_challengeMetadata;
        // Added before UpdateMissions, so that its result can take the finished game in.
        if (metadata.m_statType == StatType::GAMES_COMPLETED && metadata.GetIsCorrectGameMode(m_yourMode))
            row.m_mission.m_persistentProgress = AddSaturating(row.m_mission.m_persistentProgress, 1);
    }
    return UpdateMissions(yourStats);
}

void MissionTracker::MarkShown(int index) {
    m_rows.at(index).m_shownProgress = m_rows.at(index).m_progress;
}

void MissionTracker::SaveCurrentMissions() {
    std::vector<Mission> missions;
    std::ranges::transform(m_rows, std::back_inserter(missions), &Row::m_mission);
    m_store.SaveCurrentMissions(missions);
}

void MissionTracker::ForceComplete(int index) {
    m_rows.at(index).m_mission.m_forceCompleted = true;
    SaveCurrentMissions();
}

// An index outside the rows removes nothing but still saves, whereas ForceComplete and MarkShown
// throw. Later rows move up by one.
void MissionTracker::SkipMission(int index) {
    if (GetInsideBounds(m_rows, index))
        m_rows.erase(m_rows.begin() + index);
    SaveCurrentMissions();
}

std::vector<Mission> MissionTracker::RemoveCompletedMissions() {
    std::vector<Mission> completed = GetCompletedMissions();
    std::erase_if(m_rows, std::mem_fn(&Row::GetIsComplete));
    SaveCurrentMissions();
    return completed;
}

} // namespace glyph
