/*
 * Loads the challenge table from its asset once and searches its ladders by metadata or game mode.
 * The Describe functions tie the field names in the file to the members, and the searches return
 * pointers into the table, not copies.
 */
#include "progress/content/ChallengeTable.h"

#include "core/Lists.h"
#include "core/Record.h"

namespace glyph {

void MissionsContainer::Describe(RecordTable<MissionsContainer>& table) {
    table.Field("m_missions", &MissionsContainer::m_missions);
}

void ChallengeTable::Describe(RecordTable<ChallengeTable>& table) {
    table.Field("m_challenges", &ChallengeTable::m_challenges)
        .Field("m_missionPacks", &ChallengeTable::m_missionPacks)
        .Field("m_objectiveTimeSpansInMinutes", &ChallengeTable::m_objectiveTimeSpansInMinutes);
}

const ChallengeTable& ChallengeTable::Get() {
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const auto table = LoadTable<ChallengeTable>("config/challenges.json");
    return table;
}

const ChallengeContainer* ChallengeTable::GetChallengeContainer(const ChallengeMetadata& metadata) const {
    return FindBy(m_challenges, metadata, &ChallengeContainer::m_challengeMetadata);
}

// The ladders keep the table's order, and the list is empty when none fits.
std::vector<const ChallengeContainer*> ChallengeTable::GetCurrentChallenges(GameMode gameMode) const {
    std::vector<const ChallengeContainer*> ladders;
    for (const ChallengeContainer& ladder : m_challenges) {
        if (ladder.m_challengeMetadata.GetIsCorrectGameMode(gameMode))
            ladders.push_back(&ladder);
    }
    return ladders;
}

} // namespace glyph
