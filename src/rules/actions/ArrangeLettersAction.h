// Makes the board spell a word by ordinary moves. The longest run of the word that the board shows stays where it is,
// and the other letters are brought to either side. The shuffle plays these moves; the tutorial only points at them.
#pragma once

#include "rules/actions/LetterQueues.h"
#include "rules/actions/MoveAction.h"

#include <deque>
#include <string>

namespace glyph {

class ArrangeLettersAction;

struct SpellWordActionData : GameActionDataOf<ArrangeLettersAction> {
    static void Describe(RecordTable<SpellWordActionData>& table);

    SpellWordActionData() = default;
    SpellWordActionData(bool startMatches, std::string_view targetWord);
    SpellWordActionData(bool startMatches, std::u16string_view targetStateWord);

    // Submit the turn afterwards.
    bool m_startMatches = true;
    std::string m_targetWord;
    // Otherwise cards come from every row that the player may use.
    bool m_useOnlyBoardGroup = false;
    int m_lettersMoved = 0;
};

class ArrangeLettersAction final : public GameAction<SpellWordActionData>, public ICompleteAction {
public:
    using GameAction::GameAction;

    std::string_view GetClassName() const override { return "ArrangeLettersAction"; }
    void Do(State& state, bool redoing) override;
    void Undo(State&) override {}

    // Plans against the game as it stands. The game must outlive the plan.
    void Setup(State& state);
    // Each move takes for granted that the one before was made. None once the plan is finished, or lacks a letter.
    std::optional<MoveActionData> GetNextMove();

    int GetLettersMoved() const { return m_data.m_lettersMoved; }

private:
    // GetNextMove, without telling anyone that the plan is finished.
    std::optional<MoveActionData> PlanNextMove();
    CardPtr TakeCard(int letterIndex);
    int GetDestination(const Card& card, int letterIndex);

    State* m_state = nullptr;
    LetterQueues m_cardsQueue;
    // The positions in the target word that have yet to be filled.
    std::deque<int> m_letterIndices;
    // The run that stays: where it starts in the target word and on the board, and its length.
    int m_targetOverlapStart = 0;
    int m_sourceOverlapStart = 0;
    int m_overlappingLength = 0;
    // How far the places to insert at, left and right of the run, have moved on.
    int m_leftPivot = 0;
    int m_rightPivot = 0;
    // The plan stopped at a letter that no card has.
    bool m_lacksLetter = false;
};

} // namespace glyph
