// One scored line of a match step: a spelled word, or one of the bonuses that go with it.
#pragma once

#include "core/Enum.h"
#include "rules/cards/CardList.h"

#include <optional>
#include <string>
#include <vector>

namespace glyph {

class State;

// MATCH is for several words at once. MOVE is the matched cards going to the end of the row, and scores nothing.
// HIGHSCORE is only ever shown.
NAMED_ENUM(ScoreType, LETTERS, MATCH, CASCADE, CLEAR, MOVE, HIGHSCORE, MAX);

struct Match {
    static void Describe(RecordTable<Match>& table);

    Match() = default;
    Match(std::optional<CardList> cards, std::optional<CardIndices> indices, int64_t score, ScoreType scoreType,
          int cardGroupIndex, int modifier);

    Match CopyWithoutCharacterScore() const;

    int64_t GetScore() const;
    // Empty for a line with no word and no cards.
    std::string GetWord() const;
    // Its own cards when it knows them; else whichever now lie at its positions.
    CardList GetCards(const State& state) const;
    bool GetIsSameMatch(const Match& match) const;

    std::optional<CardIndices> m_indices;
    int64_t m_score = 0;
    // The word's length for LETTERS, the number of words for MATCH, the cascade's number for CASCADE, and else 1.
    int m_modifier = 0;
    ScoreType m_scoreType = ScoreType::LETTERS;
    int m_cardGroupIndex = 0;
    std::optional<std::string> m_matchWord;
    int64_t m_characterScore = 0;
    // Not saved.
    std::optional<CardList> m_cards;
};

// The lines of one step, in the order they are shown.
class MatchesContainer {
public:
    static void Describe(RecordTable<MatchesContainer>& table);

    MatchesContainer CopyWithoutCharacterScores() const;

    void Add(Match match) { m_matches.push_back(std::move(match)); }
    void RemoveAt(int place);
    void Clear() { m_matches.clear(); }

    // Of the lines that have positions.
    std::vector<CardIndices> GetMatchIndices() const;

    int GetCount() const { return static_cast<int>(m_matches.size()); }
    bool GetIsEmpty() const { return m_matches.empty(); }
    const Match& operator[](int place) const { return m_matches.at(place); }
    auto begin() { return m_matches.begin(); }
    auto end() { return m_matches.end(); }
    auto begin() const { return m_matches.begin(); }
    auto end() const { return m_matches.end(); }

private:
    std::vector<Match> m_matches;
};

} // namespace glyph
