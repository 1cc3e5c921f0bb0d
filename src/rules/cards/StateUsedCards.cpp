// Which cards a turn has used is not saved, and its end forgets it. The log still knows: this follows the cards back
// through the turn, on a copy of the rows, and notes those that lay where its matches were.
#include "core/Lists.h"
#include "rules/actions/LetterActions.h"
#include "rules/actions/MatchAction.h"
#include "rules/actions/MoveAction.h"
#include "rules/actions/SpawnCardsAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

using Row = std::vector<CardPtr>;

// A record that does not fit is passed over here. It is refused if it is ever run.
class RowRewinder {
public:
    explicit RowRewinder(State& state) : m_state(state) {
        for (const auto& group : state.GetCardGroups())
            m_rows.push_back(group->GetCards());
    }

    void Rewind(const MoveActionData& move) {
        Row* start = FindRow(move.m_startGroupIndex);
        if (Row* end = FindRow(move.m_endGroupIndex); start && end)
            Move(*end, move.m_newIndex, *start, move.m_startIndex);
    }

    void Rewind(const SpawnCardsActionData& spawn) {
        if (Row* row = FindRow(spawn.m_cardGroupIndex); row && spawn.m_tilesUsed)
            row->resize(row->size() - std::min(row->size(), spawn.m_tilesUsed->size()));
    }

    void Rewind(const MatchActionData& match) {
        Row* row = FindRow(match.m_cardGroupIndex);
        if (!row || !match.m_snapshot)
            return;
        if (const auto& startIndices = match.m_snapshot->m_startIndices) {
            int place = static_cast<int>(row->size()) - startIndices->GetLength();
            for (const int startIndex : *startIndices)
                Move(*row, place++, *row, startIndex);
        }
        CardList used;
        for (const int position : match.GetMatchedPositions()) {
            if (GetInsideBounds(*row, position))
                used.Add((*row)[position]);
        }
        m_state.GetGroup(match.m_cardGroupIndex).AddUsedCards(used);
    }

private:
    Row* FindRow(int index) { return GetInsideBounds(m_rows, index) ? &m_rows[index] : nullptr; }

    static void Move(Row& from, ptrdiff_t fromIndex, Row& to, ptrdiff_t toIndex) {
        if (from.empty())
            return;
        const auto place = from.begin() + std::clamp<ptrdiff_t>(fromIndex, 0, std::ssize(from) - 1);
        CardPtr card = std::move(*place);
        from.erase(place);
        to.insert(to.begin() + std::clamp<ptrdiff_t>(toIndex, 0, std::ssize(to)), std::move(card));
    }

    State& m_state;
    std::vector<Row> m_rows;
};

} // namespace

void State::RestoreUsedCards(int actionCount) {
    for (const auto& group : m_cardGroups)
        group->ResetMatchedCards();
    RowRewinder rows(*this);
    for (int index = actionCount - 1; index >= 0; --index) {
        const BaseAction& action = *m_gameActions.at(index);
        if (const auto* move = action.As<MoveAction>())
            rows.Rewind(move->m_data);
        else if (const auto* match = action.As<MatchAction>())
            rows.Rewind(match->m_data);
        else if (const auto* spawn = action.As<SpawnCardsAction>())
            rows.Rewind(spawn->m_data);
        else if (action.Is<EndTurnAction>() || action.Is<ResetLettersAction>())
            return;
    }
}

} // namespace glyph
