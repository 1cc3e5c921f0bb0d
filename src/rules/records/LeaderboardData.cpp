/*
 * Builds a leaderboard row from a player in a game and reads the day number out of the board's
 * challenge. The constructor copies the identity and then leaves the characters to
 * UpdateCharacters, which can also refresh an existing row. Ranks are held from 0 and raised by
 * one only when asked for.
 */
#include "rules/records/LeaderboardData.h"

#include "core/Numbers.h"
#include "core/Record.h"
#include "rules/records/DailyChallengeID.h"

namespace glyph {

// A seat without a profile keeps the empty id and name and level 0, but its characters are still
// taken.
LeaderboardEntry::LeaderboardEntry(const GamePlayer& player) {
    if (player.m_playerEntry) {
        m_userID = player.m_playerEntry->m_userID;
        m_displayName = player.m_playerEntry->m_displayName;
        m_level = player.m_playerEntry->m_level;
    }
    UpdateCharacters(player);
}

void LeaderboardEntry::Describe(RecordTable<LeaderboardEntry>& table) {
    table.Field("replayID", &LeaderboardEntry::m_replayID)
        .Field("userID", &LeaderboardEntry::m_userID)
        .Field("displayName", &LeaderboardEntry::m_displayName)
        .Field("score", &LeaderboardEntry::m_score)
        .Field("level", &LeaderboardEntry::m_level)
        .Field("rank", &LeaderboardEntry::m_rank)
        .Field("characterOne", &LeaderboardEntry::m_characterOne)
        .Field("characterTwo", &LeaderboardEntry::m_characterTwo);
}

int LeaderboardEntry::GetRank() const {
    // Saturates, so the largest int stays as it is instead of overflowing.
    return AddSaturating(m_rank, 1);
}

void LeaderboardEntry::UpdateCharacters(const GamePlayer& player) {
    std::vector<Character> characters = player.m_characters.value_or(std::vector<Character>());
    // Pads a short or absent list with default characters, so that both reads below are in bounds.
    // It works on a copy and leaves the player's list alone.
    characters.resize(MAX_CHARACTERS);
    m_characterOne = characters[0].m_characterType;
    m_characterTwo = characters[1].m_characterType;
}

void LeaderboardData::Describe(RecordTable<LeaderboardData>& table) {
    table.Field("entries", &LeaderboardData::m_entries)
        .Field("yourEntry", &LeaderboardData::m_yourEntry)
        .Field("challengeInfo", &LeaderboardData::m_challengeInfo);
}

// Gives -1 both without a challenge and for an id that holds no day.
int LeaderboardData::GetDailyChallengeIndex() const {
    return m_challengeInfo ? GetDayFromChallengeID(m_challengeInfo->m_challengeID).value_or(-1) : -1;
}

} // namespace glyph
