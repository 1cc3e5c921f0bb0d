/*
 * Holds the scored lines of a match step and compares, copies and resolves them. A line made in
 * play carries its cards, while one read from a document has at most positions and a saved word,
 * so the methods here prefer cards or word and fall back on what is left. MatchesContainer keeps
 * the lines in order and applies such operations to the whole step.
 */
#include "rules/cards/Match.h"

#include "core/Numbers.h"
#include "core/Record.h"
#include "rules/cards/State.h"

namespace glyph {

void Match::Describe(RecordTable<Match>& table) {
    table.Field("m_indices", &Match::m_indices)
        .Field("m_score", &Match::m_score)
        .Field("m_modifier", &Match::m_modifier)
        .Field("m_scoreType", &Match::m_scoreType)
        .Field("m_cardGroupIndex", &Match::m_cardGroupIndex)
        .Field("m_matchWord", &Match::m_matchWord)
        .Field("m_characterScore", &Match::m_characterScore);
}

Match::Match(std::optional<CardList> cards, std::optional<CardIndices> indices, int64_t score, ScoreType scoreType,
             int cardGroupIndex, int modifier)
    : m_indices(std::move(indices)), m_score(score), m_modifier(modifier), m_scoreType(scoreType),
      m_cardGroupIndex(cardGroupIndex), m_cards(std::move(cards)) {
    // The word is copied now because the cards may later change, and because it is saved while the
    // cards are not. The member is read, since the parameter has been moved from.
    if (m_scoreType == ScoreType::LETTERS && m_cards)
        m_matchWord = m_cards->GetWord();
}

Match Match::CopyWithoutCharacterScore() const {
    Match copy = *this;
    // A line with a score of 12 and a character score of 3 totals 15; its copy totals 12.
    copy.m_characterScore = 0;
    return copy;
}

int64_t Match::GetScore() const {
    return AddSaturating(m_score, m_characterScore);
}

std::string Match::GetWord() const {
    if (m_matchWord)
        return *m_matchWord;
    return m_cards ? m_cards->GetWord() : std::string();
}

CardList Match::GetCards(const State& state) const {
    if (m_cards)
        return *m_cards;
    // Positions are looked up in the row as it is now, and those outside it are skipped, so the
    // result can be shorter than m_indices.
    return m_indices ? state.GetGroup(m_cardGroupIndex).GetCardlistFromIndices(*m_indices) : CardList();
}

bool Match::GetIsSameMatch(const Match& match) const {
    // A line without positions matches nothing, not even itself.
    if (!m_indices || !match.m_indices || m_indices->GetLength() != match.m_indices->GetLength())
        return false;
    // Totals are compared, not their parts: 10 plus 5 equals 15 plus 0.
    if (m_cardGroupIndex != match.m_cardGroupIndex || GetWord() != match.GetWord() ||
        m_scoreType != match.m_scoreType || GetScore() != match.GetScore())
        return false;
    // With cards on both sides, they must be the same objects in the same order. If either side
    // lacks them, equal positions are enough.
    return m_cards && match.m_cards ? m_cards->GetCards() == match.m_cards->GetCards() : m_indices == match.m_indices;
}

void MatchesContainer::Describe(RecordTable<MatchesContainer>& table) {
    table.Field("m_matches", &MatchesContainer::m_matches).Computed("Count", &MatchesContainer::GetCount);
}

MatchesContainer MatchesContainer::CopyWithoutCharacterScores() const {
    MatchesContainer copy;
    for (const Match& match : m_matches)
        copy.Add(match.CopyWithoutCharacterScore());
    return copy;
}

void MatchesContainer::RemoveAt(int place) {
    if (place < 0 || place >= GetCount())
        throw std::out_of_range(fmt::format("No match at {} in a list of {}", place, GetCount()));
    m_matches.erase(m_matches.begin() + place);
}

std::vector<CardIndices> MatchesContainer::GetMatchIndices() const {
    std::vector<CardIndices> indices;
    indices.reserve(m_matches.size());
    for (const Match& match : m_matches) {
        // Lines without positions are left out, so places here need not line up with the matches:
        // if the second of three has none, the third ends up at place 1.
        if (match.m_indices)
            indices.push_back(*match.m_indices);
    }
    return indices;
}

} // namespace glyph
