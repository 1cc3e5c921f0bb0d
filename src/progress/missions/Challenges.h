// The player's place on each challenge ladder, and the recording of a finished game in their statistics.
#pragma once

#include "progress/content/ChallengeTable.h"
#include "rules/records/StatContainer.h"

namespace glyph {

class Profile;

class Challenges {
public:
    explicit Challenges(Profile& profile, const ChallengeTable& table = ChallengeTable::Get());

    // With its ladder attached, if there is one. A ladder never touched is at level 0.
    ChallengeData GetChallengeData(const ChallengeMetadata& metadata);
    int GetLevel(const ChallengeMetadata& metadata) { return GetChallengeData(metadata).m_level; }
    // The sum of all the ladders' levels.
    int GetChallengesCompleted();

    // Both save the profile.
    void SetLevel(const ChallengeMetadata& metadata, int level);
    void RaiseProgress(const ChallengeMetadata& metadata, int64_t progress);

    // Adds a finished game to the profile's statistics and ladders, and saves: call it once a game. Gives the game's
    // own record on each ladder, in the order that the results show them. Empty for a mode that is not tracked.
    std::vector<ChallengeData> GetSortedChallengeProgress(StatContainer& gameStats, const StatsData& gameSummary,
                                                          GameMode gameMode);

private:
    StatContainer& GetStats();
    ChallengeData& GetRecord(const ChallengeMetadata& metadata);

    Profile& m_profile;
    const ChallengeTable& m_table;
};

} // namespace glyph
