/*
 * Moves a single card to a given place in a row by its recorded indices, and moves it back. Do
 * finds the card at the start indices and keeps it in m_card. Undo ignores m_card and looks in the
 * end group, so that row must stand as Do left it. Both go through PlaceCard, which joins the
 * group before setting the place in it.
 */
#include "rules/actions/MoveAction.h"

#include "core/Log.h"
#include "rules/actions/KnownAction.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

const KnownAction<MoveAction> KNOWN_MOVE("MoveActionData");

void PlaceCard(const CardPtr& card, CardGroup& group, int index) {
    card->AddToGroup(group);
    group.MoveCard(card, index);
    group.UpdateIndices();
}

} // namespace

void MoveActionData::Describe(RecordTable<MoveActionData>& table) {
    table.Field("m_startIndex", &MoveActionData::m_startIndex)
        .Field("m_newIndex", &MoveActionData::m_newIndex)
        .Field("m_startGroupIndex", &MoveActionData::m_startGroupIndex)
        .Field("m_endGroupIndex", &MoveActionData::m_endGroupIndex)
        .Field("m_animateSlowly", &MoveActionData::m_animateSlowly)
        .Field("m_shuffled", &MoveActionData::m_shuffled);
}

void MoveAction::Do(State& state, bool redoing) {
    m_card = state.GetGroup(m_data.m_startGroupIndex).GetCard(m_data.m_startIndex);
    if (!m_card) {
        Log::Error("MoveAction failed because card was out of bounds. Redoing: {}, data: {}, yourTurn: {}", redoing,
                   ToJson(m_data), state.GetIsYourTurn());
        return;
    }
    PlaceCard(m_card, state.GetGroup(m_data.m_endGroupIndex), m_data.m_newIndex);
    if (!redoing && !state.GetIsZenMode())
        state.AddNewMatches();
}

void MoveAction::Undo(State& state) {
    const CardGroup& endGroup = state.GetGroup(m_data.m_endGroupIndex);
    // Repeats the rule that past the end means last: with 5 cards and m_newIndex 9, the card lies
    // at min(9, 4) = 4. In an empty row the outer max turns -1 into 0.
    const int index = std::max(0, std::min(m_data.m_newIndex, endGroup.GetCardCount() - 1));
    if (const CardPtr card = endGroup.GetCard(index))
        PlaceCard(card, state.GetGroup(m_data.m_startGroupIndex), m_data.m_startIndex);
}

} // namespace glyph
