// All of a player's statistics and ladder records: over every game in a profile, or over one game in its player.
#pragma once

#include "rules/records/ChallengeData.h"
#include "rules/records/StatsData.h"

#include <span>

namespace glyph {

// For each StatType, whether its best value grew.
using NewBestFlags = std::array<bool, STAT_TYPE_COUNT>;

struct StatContainer {
    static void Describe(RecordTable<StatContainer>& table);

    // The lookups give null for what is not there.
    const PlayerStat* GetStat(StatType statType) const;
    const Stat* GetStat(StatType statType, StatScope scope, GameMode gameMode) const;
    const ChallengeData* GetChallengeData(const ChallengeMetadata& metadata) const;
    ChallengeData* GetChallengeData(const ChallengeMetadata& metadata);
    // -1 when there is no record.
    int GetChallengeLevel(const ChallengeMetadata& metadata) const;

    // Replaces the record of the same ladder, if there is one.
    ChallengeData& AddChallengeData(const ChallengeData& challengeData);

    // A summary of the best values.
    StatsData GetStatsData(StatScope scope, GameMode gameMode) const;

    // Records a finished turn or game: it becomes the latest in its own scope and is added to the wider ones.
    // None when the mode is not tracked.
    std::optional<NewBestFlags> MergeStats(StatScope scope, const StatsData& statsData, GameMode gameMode);
    // The same, but it is added to its own scope too.
    std::optional<NewBestFlags> AddStats(StatScope scope, const StatsData& statsData, GameMode gameMode);

    // Keeps the better of everything that two profiles hold.
    void MergeStats(const StatContainer& other);

    // Measures the ladders of this scope and wider against these statistics, stores the records and returns them. A
    // record is a new best when it beats `compared`, which also gains the records it lacks and may be null.
    std::vector<ChallengeData> UpdateChallengeData(StatContainer* compared, StatScope scope, GameMode gameMode,
                                                   std::span<const ChallengeContainer* const> ladders);

    // Each statistic stands at the position of its StatType.
    std::optional<std::vector<PlayerStat>> m_stats;
    std::optional<std::vector<ChallengeData>> m_challengeData;

private:
    std::vector<PlayerStat>& GetOrCreateStats();
    std::optional<NewBestFlags> RecordStats(StatScope scope, const StatsData& statsData, GameMode gameMode,
                                            bool replacesLatest);
};

} // namespace glyph
