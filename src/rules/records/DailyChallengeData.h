// One day's challenge: its identity on the server, its letters, and its chapters with the stars won in them.
#pragma once

#include "core/DateTime.h"
#include "rules/records/PuzzleModeData.h"

namespace glyph {

struct DailyChallengeChapter : PuzzleModeData {
    static void Describe(RecordTable<DailyChallengeChapter>& table);

    // Sets the star targets from all the line-ups that a solver found, and clears the stars. None changes nothing.
    void CalculateStats(std::vector<MatchCombo> matches);

    // Its length is the number of cards in the chapter's turn.
    std::string m_word;
    int m_depth = 0;
    std::string m_lettersToAdd;
    std::optional<MatchCombo> m_bestScoringWordMatches;
    std::optional<MatchCombo> m_mostWordsSpelled;

    // Not saved: every line-up that was rated.
    std::vector<MatchCombo> m_matches;
};

struct DailyChallengeData {
    // What a chapter gives stars for.
    static constexpr std::array TRACKED_STATS = {StatType::BEST_WORD, StatType::WORDS_SPELLED};

    static void Describe(RecordTable<DailyChallengeData>& table);

    std::vector<ChallengeProgress> GetProgress() const;
    int GetTotalStars() const;
    int GetStarsCollected() const;
    // Whether the last chapter has a star.
    bool GetCanSubmitToLeaderboards() const;

    std::vector<DailyChallengeChapter> m_chapters;
    std::string m_lineup;
    std::string m_challengeID;
};

struct DailyChallengeInfo {
    static void Describe(RecordTable<DailyChallengeInfo>& table);

    // The earliest date when the server's text is not one.
    DateTime GetChallengeTime() const;

    std::string m_challengeID;
    // When it starts, as the server sends it.
    std::string m_challengeTime;
    GameMode m_gameMode = GameMode::ANY;
    // Shared with the game that plays it. Null until it has been downloaded.
    std::shared_ptr<DailyChallengeData> m_dailyChallengeData;
};

} // namespace glyph
