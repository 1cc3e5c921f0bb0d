/*
 * Takes a snapshot of a board for the move search to look up, and lists the moves that can follow.
 */
#include "rules/solvers/ComparableGameState.h"

#include "rules/actions/MoveAction.h"
#include "rules/cards/State.h"

namespace glyph {

ComparableGameState::ComparableGameState(const State& state)
    : m_tileData(state.GetLetterStates()), m_score(state.GetScore()) {
    // At score 0 the list stays empty, which the solver's report treats as no matches found.
    if (m_score != 0)
        m_matches = state.GetCurrentMatchActions();
}

std::vector<ActionPtr> ComparableGameState::GetValidActions(const State& state) {
    std::vector<ActionPtr> moves;
    for (const auto& start : state.GetCardGroups()) {
        for (const auto& end : state.GetCardGroups()) {
            for (const CardPtr& card : start->GetCards()) {
                if (!end->GetCanAddCard(card.get()))
                    continue;
                // For a card at index 1 of a group of 4, the targets are 2 and 3; in another group
                // of 4 they are 0 to 3.
                for (int index = start == end ? card->GetIndex() + 1 : 0; index < end->GetCardCount(); ++index)
                    moves.push_back(
                        MoveActionData(card->GetIndex(), index, start->GetIndex(), end->GetIndex()).CreateAction());
            }
        }
    }
    return moves;
}

} // namespace glyph
