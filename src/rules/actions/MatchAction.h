// One step of a cascade: scores the words a row shows with their bonuses, sends their cards to the end of the row,
// and queues the next step if the new order spells something.
#pragma once

#include "core/OrderedMap.h"
#include "rules/actions/BaseAction.h"
#include "rules/cards/Match.h"

namespace glyph {

class MatchAction;

// The game before a step.
struct MatchSnapshot {
    static void Describe(RecordTable<MatchSnapshot>& table);

    // Where the cards lay that the step sent to the end, ascending. None when it moved none.
    std::optional<CardIndices> m_startIndices;
    int64_t m_startScore = 0;
};

struct MatchActionData : GameActionDataOf<MatchAction> {
    static void Describe(RecordTable<MatchActionData>& table);

    MatchActionData() = default;
    MatchActionData(MatchesContainer matches, int cardGroupIndex, int cascadeCount);

    // Of every card in a word, as the row lay before the step: ascending, each once.
    CardIndices GetMatchedPositions() const;

    int m_cardGroupIndex = 0;
    // How many steps of this turn came before.
    int m_cascadeCount = 0;
    // One for each word.
    std::vector<CardIndices> m_matchedIndices;
    // None until the step has been done.
    std::optional<MatchSnapshot> m_snapshot;
    // The words that this step was the first to exclude.
    OrderedSet<std::string> m_excludedWords;
    // The words; once done, also MATCH, CASCADE, CLEAR and MOVE as they apply. Old documents have none.
    std::optional<MatchesContainer> m_matches = MatchesContainer();
};

class MatchAction final : public GameAction<MatchActionData> {
public:
    // In seconds. A word lights up for the lead time, then letter by letter, each twice as fast as the last.
    static constexpr float WORD_LEAD_TIME = 0.25f;
    static constexpr float WORD_HOLD_TIME = 0.75f;
    static constexpr float MOVE_LEAD_TIME = 0.2f;

    static void Describe(RecordTable<MatchAction>& table);
    using GameAction::GameAction;

    std::string_view GetClassName() const override { return "MatchAction"; }
    void Do(State& state, bool redoing) override;
    void Undo(State& state) override;

    const MatchesContainer& GetMatches() const;
    // The cards that the last undo took back from the end of the row.
    const CardList& GetMatchedCards() const { return m_matchedCards; }

    // In seconds: the pause after a line's effect, the whole time that a line is shown for, and that of the step.
    static float GetWaitTime(ScoreType scoreType);
    static float GetTotalWaitTime(const Match& match);
    float GetTotalMatchTime() const;

    // The row before the step, in a simulated game only.
    std::optional<std::string> m_currentLineup;

private:
    CardList m_matchedCards;
};

} // namespace glyph
