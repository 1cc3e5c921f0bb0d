// The challenge ladders and the missions, from config/challenges.json.
#pragma once

#include "rules/records/Mission.h"

namespace glyph {

// The missions that one level of CHALLENGE_BOOK adds.
struct MissionsContainer {
    static void Describe(RecordTable<MissionsContainer>& table);

    std::vector<Mission> m_missions;
};

struct ChallengeTable {
    static void Describe(RecordTable<ChallengeTable>& table);
    // Read on first use. Throws AssetError.
    static const ChallengeTable& Get();

    // Null when there is no such ladder.
    const ChallengeContainer* GetChallengeContainer(const ChallengeMetadata& metadata) const;
    // The ladders that a game of this mode counts for.
    std::vector<const ChallengeContainer*> GetCurrentChallenges(GameMode gameMode) const;

    // In display order. The results leave out the first ladder that fits the game, so that is the count of games.
    std::vector<ChallengeContainer> m_challenges;
    std::vector<MissionsContainer> m_missionPacks;
    // The waits between one draw of missions and the next. The last one repeats.
    std::vector<int> m_objectiveTimeSpansInMinutes;
};

} // namespace glyph
