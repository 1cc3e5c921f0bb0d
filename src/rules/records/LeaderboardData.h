// A daily challenge's leaderboard, as the server sends it.
#pragma once

#include "rules/records/DailyChallengeData.h"
#include "rules/records/GamePlayer.h"

namespace glyph {

struct LeaderboardEntry {
    LeaderboardEntry() = default;
    // With no score yet.
    explicit LeaderboardEntry(const GamePlayer& player);

    static void Describe(RecordTable<LeaderboardEntry>& table);

    // From 1.
    int GetRank() const;
    void UpdateCharacters(const GamePlayer& player);

    std::string m_replayID;
    std::string m_userID;
    std::string m_displayName;
    int64_t m_score = 0;
    int m_level = 0;
    // From 0.
    int m_rank = 0;
    CharacterType m_characterOne = CharacterType::NONE;
    CharacterType m_characterTwo = CharacterType::NONE;
};

struct LeaderboardData {
    static void Describe(RecordTable<LeaderboardData>& table);

    // The challenge's day number, or -1.
    int GetDailyChallengeIndex() const;

    std::vector<LeaderboardEntry> m_entries;
    std::optional<LeaderboardEntry> m_yourEntry;
    std::shared_ptr<DailyChallengeInfo> m_challengeInfo;
};

} // namespace glyph
