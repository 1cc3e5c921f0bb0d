// Takes one card to a place in the same or another row: the unit of the player's input.
#pragma once

#include "rules/actions/BaseAction.h"
#include "rules/cards/Card.h"

namespace glyph {

class MoveAction;

struct MoveActionData : GameActionDataOf<MoveAction> {
    static void Describe(RecordTable<MoveActionData>& table);

    MoveActionData() = default;
    MoveActionData(int startIndex, int newIndex, int startGroupIndex, int endGroupIndex)
        : m_startIndex(startIndex), m_newIndex(newIndex), m_startGroupIndex(startGroupIndex),
          m_endGroupIndex(endGroupIndex) {}

    int m_startIndex = 0;
    // Past the end of the row means last.
    int m_newIndex = 0;
    int m_startGroupIndex = 0;
    int m_endGroupIndex = 0;
    bool m_animateSlowly = false;
    // Part of a shuffle, and so never shown slowly.
    bool m_shuffled = false;
};

class MoveAction final : public GameAction<MoveActionData> {
public:
    using GameAction::GameAction;

    std::string_view GetClassName() const override { return "MoveAction"; }
    // Outside Zen rules, a move that spells a word queues its match.
    void Do(State& state, bool redoing) override;
    void Undo(State& state) override;

    // The card that was last moved. Null before that, and when the move found none.
    const CardPtr& GetCard() const { return m_card; }

private:
    CardPtr m_card;
};

} // namespace glyph
