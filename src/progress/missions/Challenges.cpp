/*
 * Reads and updates the challenge records inside the profile's own statistics, creating the
 * statistics or a record when first asked for. Each record gets its ladder from the table whenever
 * it is fetched. A finished game is first compared with the profile as it stood, then merged into
 * it, and only then are the ladders advanced and the profile saved.
 */
#include "progress/missions/Challenges.h"

#include "core/Numbers.h"
#include "progress/save/Profile.h"

namespace glyph {
namespace {

// Scores come first, and new bests last, as the climax. Otherwise the higher up its ladder, the earlier.
auto GetResultOrder(const ChallengeData& record) {
    if (record.m_challengeMetadata.m_statType == StatType::SCORE)
        return std::tuple(false, false, 0, 0.0f);
    const int requirement = record.m_container->GetChallengeRequirement(record.m_level);
    // Small keys sort first, so level and progress are negated: level 3 comes before level 1, and
    // at the same level 8 of 10 (-0.8) comes before 5 of 10 (-0.5). The record needs its ladder
    // attached for this.
    return std::tuple(true, record.m_newBest, -record.m_level,
                      -static_cast<float>(record.m_progress) / static_cast<float>(requirement));
}

} // namespace

Challenges::Challenges(Profile& profile, const ChallengeTable& table) : m_profile(profile), m_table(table) {}

StatContainer& Challenges::GetStats() {
    std::optional<StatContainer>& stats = m_profile.GetPlayerEntry().m_stats;
    return stats ? *stats : stats.emplace();
}

ChallengeData& Challenges::GetRecord(const ChallengeMetadata& metadata) {
    StatContainer& stats = GetStats();
    ChallengeData* record = stats.GetChallengeData(metadata);
    if (!record)
        record = &stats.AddChallengeData(ChallengeData(metadata));
    record->m_container = m_table.GetChallengeContainer(metadata);
    return *record;
}

// The result is a copy, so changing it does not touch the profile. Asking about a ladder without a
// record does add one there, unsaved.
ChallengeData Challenges::GetChallengeData(const ChallengeMetadata& metadata) {
    return GetRecord(metadata);
}

int Challenges::GetChallengesCompleted() {
    int total = 0;
    for (const ChallengeContainer& ladder : m_table.m_challenges)
        total = AddSaturating(total, GetLevel(ladder.m_challengeMetadata));
    return total;
}

void Challenges::SetLevel(const ChallengeMetadata& metadata, int level) {
    GetRecord(metadata).m_level = level;
    m_profile.SaveYourPlayerData();
}

void Challenges::RaiseProgress(const ChallengeMetadata& metadata, int64_t progress) {
    if (GetRecord(metadata).SetStat(progress, true))
        m_profile.SaveYourPlayerData();
}

std::vector<ChallengeData> Challenges::GetSortedChallengeProgress(StatContainer& gameStats,
                                                                  const StatsData& gameSummary, GameMode gameMode) {
    // Leaving before the merge keeps a game of an untracked mode out of the profile altogether.
    if (GetTrackedGameModeIndex(gameMode) < 0)
        return {};
    const auto ladders = m_table.GetCurrentChallenges(gameMode);
    StatContainer& stats = GetStats();
    // Before the game joins the profile, or it could never beat it.
    std::vector<ChallengeData> records = gameStats.UpdateChallengeData(&stats, StatScope::GAME, gameMode, ladders);

    // The loop below reads the profile's statistics, so they must include this game by then.
    stats.MergeStats(StatScope::GAME, gameSummary, gameMode);
    for (const ChallengeContainer* ladder : ladders) {
        const ChallengeMetadata& metadata = ladder->m_challengeMetadata;
        // The profile keeps nothing about single turns.
        const StatContainer& source = metadata.m_statScope == StatScope::TURN ? gameStats : stats;
        if (const Stat* stat = source.GetStat(metadata.m_statType, metadata.m_statScope, gameMode))
            GetRecord(metadata).SetStat(stat->m_bestStatValue, true);
    }
    m_profile.SaveYourPlayerData();

    if (!records.empty())
        records.erase(records.begin());
    // Score records all have the same key, and the stable sort keeps them in the order they came
    // in.
    std::ranges::stable_sort(records, {}, GetResultOrder);
    return records;
}

} // namespace glyph
