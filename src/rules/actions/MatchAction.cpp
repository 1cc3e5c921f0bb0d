/*
 * Scores the words that a row of cards shows, adds the bonuses they earn and sends the used cards
 * to the end of the row. MatchAction::Do leaves the work to a MatchStep, which notes the matched
 * positions and cards when it is made, before anything moves. Score has to run before
 * SendCardsToEnd, because the words are read from the row as it lay. The resulting lines and a
 * snapshot of the earlier score and positions go into the record. Undo works from that snapshot,
 * and the wait times are computed from the lines.
 */
#include "rules/actions/MatchAction.h"

#include "core/Numbers.h"
#include "rules/actions/KnownAction.h"
#include "rules/cards/Scoring.h"
#include "rules/cards/State.h"

#include <algorithm>

namespace glyph {
namespace {

const KnownAction<MatchAction> KNOWN_MATCH("MatchActionData");

// The bonus triples up to this step, and grows evenly from there.
constexpr int LAST_TRIPLING_CASCADE = 9;

bool GetIsWordLine(const Match& line) {
    return line.m_scoreType == ScoreType::LETTERS;
}

// The cards come in the order of the indices, so the card at place n belongs to the nth index.
CardList GetCardsAt(const CardGroup& group, const CardIndices& indices) {
    std::vector<CardPtr> cards;
    cards.reserve(indices.GetLength());
    for (const int index : indices)
        cards.push_back(group.RequireCard(index));
    return CardList(std::move(cards));
}

// In 32 bits with wrap-around, as every device computes it.
int GetCascadeBonus(int cascadeCount, int level) {
    // Up to nine steps the starting value is 2 * 9 - 16 = 2, tripled once for each step after the
    // first: 2, 6, 18 and so on to 13122 at the ninth. From there the triplings stay at eight and
    // the starting value grows by 2, so the tenth gives 4 * 6561 = 26244, which is 13122 more. The
    // level multiplies the result.
    uint32_t bonus = 2 * static_cast<uint32_t>(std::max(cascadeCount, LAST_TRIPLING_CASCADE)) - 16;
    for (int step = 1; step < std::min(cascadeCount, LAST_TRIPLING_CASCADE); ++step)
        bonus *= 3;
    return static_cast<int>(bonus * static_cast<uint32_t>(level));
}

// Works out one step. Stored bonus lines are never trusted: a redo scores them afresh, like a first run.
class MatchStep {
public:
    MatchStep(State& state, MatchActionData& data)
        : m_state(state), m_data(data), m_group(state.GetGroup(data.m_cardGroupIndex)),
          m_player(state.GetActiveGamePlayer()), m_upgrades(state.GetActiveUpgradeData()),
          m_positions(data.GetMatchedPositions()), m_cards(GetCardsAt(m_group, m_positions)) {}

    // Returns the bonus lines. The words are scored where they stand in `lines`.
    MatchesContainer Score(MatchesContainer& lines, bool clampsWords) {
        std::vector<Word> words;
        int64_t total = 0;
        for (Match& line : lines) {
            if (GetIsWordLine(line)) {
                words.push_back(ScoreWord(line));
                // When clamping, a word worth zero or less leaves the total alone: scores of 5 and
                // -3 make 5, and otherwise 2. Such a word still counts towards the bonus for
                // several words.
                if (!clampsWords || words.back().m_score > 0)
                    total = AddSaturating(total, words.back().m_score);
            }
        }
        AddMultiWordBonus(static_cast<int>(words.size()));
        AddCascadeBonus();
        for (const Match& bonus : m_bonuses)
            total = AddSaturating(total, bonus.GetScore());
        m_group.OnMatchStart(m_data, m_cards, words, total);
        // Comes after the total has been handed to the group, so this bonus adds its points to the
        // state by itself. Its test also needs the used cards as they stand after OnMatchStart.
        AddClearBonus();
        // Hands the lines over and leaves the member moved from, so a MatchStep can score just
        // once.
        return std::move(m_bonuses);
    }

    // The MOVE line, when any card moved.
    std::optional<Match> SendCardsToEnd() {
        // With cascades off, OnEndOfMatch is not even called and the cards stay where they are.
        if (!GetAreCascadesOn() || !m_group.OnEndOfMatch(m_cards))
            return std::nullopt;
        return MakeLine(ScoreType::MOVE, 0, 1);
    }

private:
    const Character* FindCharacter(CharacterType type) const {
        return m_player ? m_player->GetCharacter(type) : nullptr;
    }

    // Needs at least one level of the cascade upgrade. The SIMPLE character switches cascades off,
    // except in adventure mode.
    bool GetAreCascadesOn() const {
        return m_upgrades.m_cascadeBonus >= 1 &&
               (!FindCharacter(CharacterType::SIMPLE) || m_state.GetIsAdventureMode());
    }

    Match MakeLine(ScoreType scoreType, int64_t score, int modifier) const {
        return {m_cards, m_positions, score, scoreType, m_data.m_cardGroupIndex, modifier};
    }

    Word ScoreWord(Match& line) const {
        // Redoing a deal makes new cards, so those that the line remembers may no longer be the row's.
        line.m_cards = line.m_indices ? GetCardsAt(m_group, *line.m_indices) : CardList();
        const int64_t score = GetWordScore(*line.m_cards, m_player, &line);
        return {line.GetWord(), score};
    }

    // Three words at upgrade level 5 give (3 - 1) * 5 = 10, with 3 as the line's modifier. A
    // BIG_HANDS character of level 2 adds 2 * 5 = 10 as a separate character score. The level is
    // held in 64 bits so that the products are too.
    void AddMultiWordBonus(int wordCount) {
        if (wordCount < 2)
            return;
        const int64_t level = m_upgrades.m_multiWordBonus;
        const Character* bigHands = FindCharacter(CharacterType::BIG_HANDS);
        Match line = MakeLine(ScoreType::MATCH, (wordCount - 1) * level, wordCount);
        line.m_characterScore = bigHands ? bigHands->m_level * level : 0;
        if (line.GetScore() > 0)
            m_bonuses.Add(std::move(line));
    }

    // The first step of a turn has a count of 0 and earns nothing here.
    void AddCascadeBonus() {
        if (const int count = m_data.m_cascadeCount; count >= 1 && GetAreCascadesOn())
            m_bonuses.Add(MakeLine(ScoreType::CASCADE, GetCascadeBonus(count, m_upgrades.m_cascadeBonus), count));
    }

    // Due when the row has no unused card left. The amount goes by the size of the board,
    // whichever row was cleared: 7 cards at 10 each give 70. The line names no cards or positions.
    void AddClearBonus() {
        if (m_group.GetUsedCardCount() != m_group.GetCardCount() || !m_state.GetClearBonusesEnabled())
            return;
        const int64_t bonus = int64_t{m_state.GetBoardGroup().GetCardCount()} * m_upgrades.m_clearBonus;
        m_state.AddScore(bonus);
        m_bonuses.Add({std::nullopt, std::nullopt, bonus, ScoreType::CLEAR, m_data.m_cardGroupIndex, 1});
    }

    State& m_state;
    MatchActionData& m_data;
    CardGroup& m_group;
    const GamePlayer* m_player;
    const UpgradeData& m_upgrades;
    // Members are initialised in the order of declaration, and m_cards is looked up from m_group
    // and m_positions, so it has to stay below both.
    const CardIndices m_positions;
    const CardList m_cards;
    MatchesContainer m_bonuses;
};

// For a record that has only its words' positions.
MatchesContainer MakeWordLines(const CardGroup& group, const MatchActionData& data) {
    // The score of 0 holds until MatchStep::Score fills it in. The modifier is the word's length.
    MatchesContainer lines;
    for (const CardIndices& indices : data.m_matchedIndices)
        lines.Add(
            {GetCardsAt(group, indices), indices, 0, ScoreType::LETTERS, data.m_cardGroupIndex, indices.GetLength()});
    return lines;
}

} // namespace

void MatchSnapshot::Describe(RecordTable<MatchSnapshot>& table) {
    table.Field("m_startIndices", &MatchSnapshot::m_startIndices).Field("m_startScore", &MatchSnapshot::m_startScore);
}

void MatchActionData::Describe(RecordTable<MatchActionData>& table) {
    table.Field("m_cardGroupIndex", &MatchActionData::m_cardGroupIndex)
        .Field("m_cascadeCount", &MatchActionData::m_cascadeCount)
        .Field("m_matchedIndices", &MatchActionData::m_matchedIndices)
        .Field("m_snapshot", &MatchActionData::m_snapshot)
        .Field("m_excludedWords", &MatchActionData::m_excludedWords)
        .Field("m_matches", &MatchActionData::m_matches);
}

// The positions are read from the matches before these are moved away. That rests on
// m_matchedIndices being declared ahead of m_matches.
MatchActionData::MatchActionData(MatchesContainer matches, int cardGroupIndex, int cascadeCount)
    : m_cardGroupIndex(cardGroupIndex), m_cascadeCount(cascadeCount), m_matchedIndices(matches.GetMatchIndices()),
      m_matches(std::move(matches)) {}

// Stored lines take precedence over m_matchedIndices. Bonus and MOVE lines are passed over, since
// their positions merely repeat those of the words. Words at 0, 1, 2 and 2, 3, 4 share a card and
// give 0 to 4, with 2 once.
CardIndices MatchActionData::GetMatchedPositions() const {
    std::vector<int> positions;
    const auto add = [&](const CardIndices& word) { positions.insert(positions.end(), word.begin(), word.end()); };
    if (m_matches) {
        for (const Match& line : *m_matches) {
            if (GetIsWordLine(line) && line.m_indices)
                add(*line.m_indices);
        }
    } else {
        std::ranges::for_each(m_matchedIndices, add);
    }
    std::ranges::sort(positions);
    // std::unique drops equal neighbours only, so the sort has to come first.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return CardIndices(std::move(positions));
}

void MatchAction::Describe(RecordTable<MatchAction>& table) {
    GameAction::Describe(table);
    table.Field("m_currentLineup", &MatchAction::m_currentLineup);
}

void MatchAction::Do(State& state, bool redoing) {
    const CardGroup& group = state.GetGroup(m_data.m_cardGroupIndex);
    if (state.GetIsSimulated())
        m_currentLineup = group.GetWord();
    // Has to be read before Score, which can already change the state's score.
    const int64_t startScore = state.GetScore();
    const bool hadLines = m_data.m_matches.has_value();
    // The new lines are kept when the step is done for the first time, or when a record without
    // lines is done other than as a redo. A redo with a snapshot leaves the stored lines in place,
    // though their words are scored again.
    const bool rebuildsRecord = !m_data.m_snapshot || (!hadLines && !redoing);

    MatchStep step(state, m_data);
    if (!hadLines)
        m_data.m_matches = MakeWordLines(group, m_data);
    MatchesContainer newLines = step.Score(*m_data.m_matches, !hadLines);

    std::optional<CardIndices> startIndices;
    // SendCardsToEnd runs on a redo too, so the cards do move, but its line is then dropped. The
    // positions are copied out before the line is moved into the list.
    if (std::optional<Match> move = step.SendCardsToEnd(); move && !redoing) {
        startIndices = move->m_indices;
        newLines.Add(std::move(*move));
    }
    // An existing snapshot is kept, so that a redo does not replace the state that Undo returns
    // to.
    if (!m_data.m_snapshot)
        m_data.m_snapshot = {std::move(startIndices), startScore};
    if (rebuildsRecord) {
        for (Match& line : newLines)
            m_data.m_matches->Add(std::move(line));
    } else if (!hadLines) {
        // The word lines were made just for this run, so the record goes back to having none.
        m_data.m_matches.reset();
    }

    if (!redoing)
        state.AddNewMatches();
}

// Without a snapshot the step has not been done, and there is nothing to take back.
void MatchAction::Undo(State& state) {
    if (!m_data.m_snapshot)
        return;
    CardGroup& group = state.GetGroup(m_data.m_cardGroupIndex);
    state.RemoveWords(*this);
    state.SetCascadeCount(0);

    // The moved cards are the last ones in the row, in the order of their old places. They are
    // collected first, because moving one shifts the others. Going back in ascending order, each
    // lands where it belongs: with old places 0 and 2, B D E A C becomes A B D E C and then A B C
    // D E.
    if (const auto& startIndices = m_data.m_snapshot->m_startIndices) {
        const int count = startIndices->GetLength();
        m_matchedCards = {};
        for (int place = 0; place < count; ++place)
            m_matchedCards.Add(group.RequireCard(group.GetCardCount() - count + place));
        for (int place = 0; place < count; ++place)
            group.MoveCard(m_matchedCards[place], (*startIndices)[place]);
        group.UpdateIndices();
    }
    // The positions describe the row before the step, so they pick the right cards only once these
    // are back in place.
    group.RemoveUsedCards(group.GetCardlistFromIndices(m_data.GetMatchedPositions()));
    state.SetScore(m_data.m_snapshot->m_startScore);
}

// Returns a reference, so a record without lines needs an empty list that outlives the call.
const MatchesContainer& MatchAction::GetMatches() const {
    static const MatchesContainer NONE;
    return m_data.m_matches ? *m_data.m_matches : NONE;
}

float MatchAction::GetWaitTime(ScoreType scoreType) {
    switch (scoreType) {
    case ScoreType::LETTERS:
        return 1.2f;
    case ScoreType::MATCH:
        return 1.3f;
    case ScoreType::CASCADE:
        return 0.8f;
    case ScoreType::CLEAR:
        return 0.45f;
    case ScoreType::MOVE:
        return 1.25f;
    case ScoreType::HIGHSCORE:
        return 1.5f;
    default:
        return 0;
    }
}

float MatchAction::GetTotalWaitTime(const Match& match) {
    float time = GetWaitTime(match.m_scoreType);
    if (match.m_scoreType == ScoreType::MOVE)
        time += MOVE_LEAD_TIME;
    if (GetIsWordLine(match) && match.m_indices) {
        time += WORD_LEAD_TIME + WORD_HOLD_TIME;
        // The time is halved before it is added, so three letters take 0.125 + 0.0625 + 0.03125 =
        // 0.21875 seconds. With the pause of 1.2, the lead of 0.25 and the hold of 0.75, the word
        // takes 2.41875.
        float letterTime = WORD_LEAD_TIME;
        for (int letter = 0; letter < match.m_indices->GetLength(); ++letter)
            time += letterTime /= 2;
    }
    return time;
}

// The lines' times are summed, as for lines shown one after another. A three-letter word and a
// MOVE line take 2.41875 + 1.45 = 3.86875 seconds, and a step without lines takes none.
float MatchAction::GetTotalMatchTime() const {
    float time = 0;
    for (const Match& match : GetMatches())
        time += GetTotalWaitTime(match);
    return time;
}

} // namespace glyph
