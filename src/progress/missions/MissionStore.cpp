/*
 * Keeps the current missions, the queue and the refresh timer in the save, and reads them afresh
 * for each call instead of holding them in memory. TopUpMissions drives a refill: GetNewMission
 * checks the timer, draws from the queue and saves, until the places are full or nothing suitable
 * is left, and then the timer is restarted. GetNewMission on its own neither checks for a free
 * place nor restarts the timer, so a caller that uses it directly has to see to both.
 */
#include "progress/missions/MissionStore.h"

#include "core/Lists.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "progress/analytics/AnalyticsManager.h"
#include "progress/economy/Wallet.h"
#include "progress/save/SaveKeys.h"
#include "progress/save/SaveRecords.h"

namespace glyph {
namespace {

// The queue is refilled whenever it runs out, so if no mission in it were suitable the draw would
// go round for ever without this limit.
constexpr int MAX_DRAW_TRIES = 100;

std::vector<Mission> LoadMissions(const SaveGameManager& save, std::string_view key) {
    return LoadRecord<std::vector<Mission>>(save, key).value_or(std::vector<Mission>());
}

} // namespace

MissionStore::MissionStore(SaveGameManager& save, const Wallet& wallet, AnalyticsManager& analytics, const Clock& clock,
                           const ChallengeTable& table)
    : m_save(save), m_wallet(wallet), m_analytics(analytics), m_clock(clock), m_table(table) {}

std::vector<Mission> MissionStore::GetSavedCurrentMissions() const {
    std::vector<Mission> missions = LoadMissions(m_save, CURRENT_MISSIONS_KEY);
    // One whose ladder is gone could be neither shown nor skipped, and would hold its place for ever.
    std::erase_if(missions, [this](const Mission& mission) {
        return !m_table.GetChallengeContainer(mission.m_challengeMetadata);
    });
    // This requirement is lifted from missions already held. The change is in the returned copy,
    // and reaches the save when the list is next stored.
    for (Mission& mission : missions) {
        if (mission.m_requiredUpgrade == UpgradeType::SINGLEPLAYER_MODE)
            mission.m_requiredUpgrade = UpgradeType::NONE;
    }
    return missions;
}

void MissionStore::SaveCurrentMissions(const std::vector<Mission>& missions) {
    StoreRecord(m_save, CURRENT_MISSIONS_KEY, missions);
    m_save.Save();
}

void MissionStore::SetMissionComplete(const Mission& mission) {
    std::vector<Mission> missions = GetSavedCurrentMissions();
    std::erase_if(missions, [&](const Mission& other) { return other.GetMissionKey() == mission.GetMissionKey(); });
    SaveCurrentMissions(missions);
}

bool MissionStore::GetHasRareLetterMission(GameMode gameMode) const {
    if (GetIsPuzzleMode(gameMode) || GetIsSingleTurnMode(gameMode))
        return false;
    return std::ranges::any_of(GetSavedCurrentMissions(), [](const Mission& mission) {
        return mission.m_challengeMetadata.m_statType == StatType::RARE_LETTERS;
    });
}

// The upgrade's level is the number of packs opened: level 2 gives packs 0 and 1. A level beyond
// the last pack gives them all.
std::vector<Mission> MissionStore::GetAvailableMissions() const {
    std::vector<Mission> missions;
    const int packs = m_wallet.GetUpgradeLevel(UpgradeType::CHALLENGE_BOOK);
    for (int pack = 0; pack < packs && GetInsideBounds(m_table.m_missionPacks, pack); ++pack)
        std::ranges::copy(m_table.m_missionPacks[pack].m_missions, std::back_inserter(missions));
    return missions;
}

// NONE and MAX both stand for no requirement.
bool MissionStore::GetHasRequiredUpgrade(const Mission& mission) const {
    const UpgradeType required = mission.m_requiredUpgrade;
    if (required == UpgradeType::NONE || required == UpgradeType::MAX || m_wallet.GetUpgradeLevel(required) != 0)
        return true;
    Log::Info("Skipping mission {} because player doesn't have upgrade: {}", mission.GetMissionKey(),
              ToString(required));
    return false;
}

std::optional<Mission> MissionStore::GetNewMission() {
    if (!GetHasMissionAvailable())
        return std::nullopt;
    std::vector<Mission> current = GetSavedCurrentMissions();
    std::vector<Mission> queue = LoadMissions(m_save, QUEUED_MISSIONS_KEY);
    // Unsuitable missions are dropped as they are drawn. From a queue of A, B and C with A already
    // current, A is dropped, B becomes current and C is stored as the queue. If no draw succeeds,
    // the stored queue stays as it was.
    for (int tries = 0; tries < MAX_DRAW_TRIES; ++tries) {
        if (queue.empty())
            queue = GetAvailableMissions();
        if (queue.empty())
            break;
        const Mission mission = std::move(queue.front());
        queue.erase(queue.begin());
        // The comparison is by challenge and not by mission key, so two missions on the same
        // challenge are never drawn to run side by side.
        if (!m_table.GetChallengeContainer(mission.m_challengeMetadata) || !GetHasRequiredUpgrade(mission) ||
            FindBy(current, mission.m_challengeMetadata, &Mission::m_challengeMetadata))
            continue;

        current.push_back(mission);
        SaveCurrentMissions(current);
        StoreRecord(m_save, QUEUED_MISSIONS_KEY, queue);
        return mission;
    }
    return std::nullopt;
}

std::vector<Mission> MissionStore::TopUpMissions() {
    std::vector<Mission> missions = GetSavedCurrentMissions();
    const size_t held = missions.size();
    while (missions.size() < MAX_MISSIONS) {
        const auto mission = GetNewMission();
        if (!mission)
            break;
        // GetNewMission has already saved this mission. Adding it here keeps the local list, and
        // so the count of places, in step with the save.
        missions.push_back(*mission);
        m_analytics.SendDesignEvent("ChallengeStart:" + mission->GetMissionKey());
    }
    // The timer restarts only after the loop. Restarted inside it, the first new mission would
    // close the time check to the others. If nothing was added, the timer is left alone and the
    // next game can try again.
    if (missions.size() > held)
        ResetNextRefreshTime();
    return missions;
}

std::optional<DateTime> MissionStore::GetStoredRefreshTime() const {
    const auto binary = ParseNumber<int64_t>(m_save.GetString(OBJECTIVE_REFRESH_TIME));
    return binary ? DateTime::FromBinary(*binary) : std::nullopt;
}

// Without a readable stored time the default DateTime stands in, which has long passed, so a new
// player gets missions at once.
bool MissionStore::GetHasMissionAvailable() const {
    return m_clock.GetUtcNow() >= GetStoredRefreshTime().value_or(DateTime());
}

DateTime MissionStore::GetNextRefreshTime() {
    const auto stored = GetStoredRefreshTime();
    return stored ? m_clock.ToLocalTime(*stored) : ResetNextRefreshTime();
}

DateTime MissionStore::ResetNextRefreshTime() {
    const std::vector<int>& waits = m_table.m_objectiveTimeSpansInMinutes;
    // Each restart moves on to the next wait, and the last one then repeats. With three waits the
    // index runs 0, 1, 2, and a stored 3 is brought back to 2. The table must hold at least one
    // wait.
    const int index = std::clamp(m_save.GetInt(OBJECTIVE_REFRESH_INDEX), 0, static_cast<int>(waits.size()) - 1);
    const DateTime next = m_clock.GetLocalNow() + std::chrono::minutes(waits[index]);
    m_save.SetInt(OBJECTIVE_REFRESH_INDEX, index + 1);
    m_save.SetString(OBJECTIVE_REFRESH_TIME, ToTimeStamp(next));
    m_save.Save();
    return next;
}

bool MissionStore::GetHasNotificationsEnabled() const {
    return m_save.GetInt(OBJECTIVE_NOTIFICATIONS_ENABLED) == 1;
}

void MissionStore::SetHasNotificationsEnabled(bool enabled) {
    m_save.SetInt(OBJECTIVE_NOTIFICATIONS_ENABLED, enabled ? 1 : 0);
    m_save.Save();
}

} // namespace glyph
