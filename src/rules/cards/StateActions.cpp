// A game's log: running it, winding it back, and counting its turns.
#include "core/Lists.h"
#include "core/Numbers.h"
#include "rules/actions/HintActions.h"
#include "rules/actions/LetterActions.h"
#include "rules/actions/MatchAction.h"
#include "rules/actions/MoveAction.h"
#include "rules/actions/SpawnCardsAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/actions/UpdateUpgradesAction.h"
#include "rules/cards/State.h"
#include "rules/modes/PuzzleModeManager.h"

namespace glyph {
namespace {

// An action that plans moves runs a pass of its own for each. Only a forged log nests them this deep.
constexpr int MAX_LOOP_DEPTH = 32;

// Marks a pass as running until it ends, by an exception too.
class RunningPass {
public:
    RunningPass(bool& inLoop, int& depth) : m_inLoop(inLoop), m_depth(depth) {
        // Checked before anything is changed, because a constructor that throws gets no destructor
        // call to restore the flag and the depth. 32 nested passes fit, and the next one throws.
        if (m_depth == MAX_LOOP_DEPTH)
            throw std::logic_error("The action loop is nested too deeply");
        m_inLoop = true;
        ++m_depth;
    }
    ~RunningPass() {
        m_inLoop = false;
        --m_depth;
    }

private:
    bool& m_inLoop;
    int& m_depth;
};

} // namespace

void State::DoGameAction(ActionPtr gameAction, bool force) {
    AddAction(std::move(gameAction));
    // A forced pass starts at the cursor, so actions queued earlier run before this one, all
    // inside the action that asked.
    if (!m_inLoop || force)
        DoGameActionsLoop();
}

void State::DoGameActionsLoop(bool redoing) {
    const RunningPass pass(m_inLoop, m_loopDepth);
    // A match ends the turn by itself only in live play under Zen rules, in a mode that asks for
    // no confirmation. A redo must not, as the log already holds what followed.
    bool matchEndsTurn = !redoing && !m_simulatedGame && GetIsZenMode() && !GetShouldConfirmSubmit(GetGameMode());
    bool matched = false;
    while (m_currentActionIndex < std::ssize(m_gameActions)) {
        // The cursor moves on before the action runs, so a nested pass starts behind it instead of
        // running it again. GetIsDoingAction steps back by one for the same reason. The copied
        // pointer keeps the action alive if the log changes meanwhile.
        const ActionPtr action = m_gameActions[m_currentActionIndex++];
        action->Do(*this, redoing);
        matched = matched || (matchEndsTurn && action->Is<MatchAction>());
        // The size is read afresh because Do may append. std::exchange spends the flag it reads;
        // otherwise the end of turn queued here would, once done, ask for another.
        if (m_currentActionIndex == std::ssize(m_gameActions) &&
            (std::exchange(m_endsTurnWhenSettled, false) || (matched && std::exchange(matchEndsTurn, false))))
            DoEndTurnAction();
    }
}

void State::DoSubmitTurnAction() {
    DoGameAction(std::make_shared<SubmitTurnAction>());
}

void State::DoFindMatchAction() {
    DoGameAction(FindMatchActionData(false, FindMoveQuality::GOOD).CreateAction());
}

bool State::GetCanEndTurn() const {
    const auto* puzzle = m_gameManager.GetModeManager<PuzzleModeManager>();
    // In a puzzle the script alone decides, and whose turn it is does not matter.
    return puzzle ? !puzzle->GetHasPuzzleActionsRemaining() : GetIsYourTurn();
}

bool State::DoEndTurnAction() {
    if (GetCanEndTurn()) {
        DoGameAction(std::make_shared<EndTurnAction>());
        return true;
    }
    auto* puzzle = m_gameManager.GetModeManager<PuzzleModeManager>();
    // A refused end is added to the puzzle's script, at most once however often it is asked for.
    // Outside a puzzle a refusal has no effect.
    if (puzzle && !puzzle->GetHasActionDataQueued<EndTurnActionData>())
        puzzle->AddPuzzleAction(std::make_shared<EndTurnActionData>());
    return false;
}

bool State::DoEndTurnActionWhenSettled() {
    if (m_endsTurnWhenSettled)
        return false;
    // With nothing queued, no later step would pick up the flag, so the turn ends now.
    if (m_currentActionIndex == std::ssize(m_gameActions))
        return DoEndTurnAction();
    m_endsTurnWhenSettled = true;
    // Only a forecast: DoEndTurnAction asks again when the log has run out.
    return GetCanEndTurn();
}

bool State::AddNewMatches() {
    MatchesContainer matches = GetBoardGroup().GetMatches();
    if (matches.GetIsEmpty())
        return false;
    // Takes the count before it is raised, so the turn's first match step carries 0 and the second
    // 1. This only queues the step; the caller has to run the loop.
    AddAction(std::make_shared<MatchAction>(MatchActionData(std::move(matches), GetBoardGroupIndex(), m_cascadeCount)));
    m_cascadeCount = AddSaturating(m_cascadeCount, 1);
    return true;
}

void State::UnwindToActionIndex(int actionIndex) {
    if (actionIndex < 0 || actionIndex > std::ssize(m_gameActions))
        throw std::out_of_range(fmt::format("Cannot unwind to {} of {} actions", actionIndex, m_gameActions.size()));
    // Latest first, since each action was done on top of those before it. With 5 done, unwinding
    // to 2 undoes 4, 3 and 2. The cursor still has its old value during these calls.
    for (auto index = std::ssize(m_gameActions) - 1; index >= actionIndex; --index)
        m_gameActions[index]->Undo(*this);
    m_currentActionIndex = actionIndex;
}

std::vector<ActionPtr> State::CancelActions(bool stopAtSpawnAction, bool stopAtMove) {
    // Otherwise a co-op player may go back through the end of their turn, which the partner has yet to be sent.
    const bool stopsAtTurnStart = stopAtSpawnAction || !GetIsCoopMode();
    std::vector<ActionPtr> undone;
    while (m_currentActionIndex > 0) {
        const int index = m_currentActionIndex - 1;
        const ActionPtr action = m_gameActions[index];
        const bool isMove = action->Is<MoveAction>();
        // A deal right behind an end of turn. In co-op it does not stop the walk unless
        // stopAtSpawnAction is set.
        const bool isRefill = index > 0 && m_gameActions[index - 1]->Is<EndTurnAction>();
        const bool isStoppingDeal = action->Is<SpawnCardsAction>() && (stopsAtTurnStart || !isRefill);
        // Tested before the undo, so the move stays done. For a deal, a move and a match, this
        // undoes the match and leaves the cursor at 2.
        if (stopAtMove && (isMove || isStoppingDeal)) {
            RemoveAfter(m_gameActions, index + 1);
            break;
        }

        // Unlike in UnwindToActionIndex, the cursor already stands at the action while it is
        // undone.
        m_currentActionIndex = index;
        action->Undo(*this);
        undone.push_back(action);
        if (isMove || action->Is<ResetLettersAction>() ||
            (stopsAtTurnStart && (isStoppingDeal || action->Is<UpdateUpgradesAction>()))) {
            // A deal stays in the log with the cursor on it, so the next pass deals it again.
            RemoveAfter(m_gameActions, isStoppingDeal ? index + 1 : index);
            break;
        }
    }
    return undone;
}

int State::GetActionIndex(const BaseAction& action) const {
    int index = static_cast<int>(m_gameActions.size()) - 1;
    while (index >= 0 && m_gameActions[index].get() != &action)
        --index;
    return index;
}

int State::GetLatestMatchingTurnStart() const {
    bool metMatch = false;
    for (int index = static_cast<int>(m_gameActions.size()) - 1; index >= 0; --index) {
        // Ends of turn behind the latest match are passed over: for match, end, match, end, deal
        // the answer is 2. Without an earlier end it is 0.
        if (metMatch && m_gameActions[index]->Is<EndTurnAction>())
            return index + 1;
        metMatch = metMatch || m_gameActions[index]->Is<MatchAction>();
    }
    return 0;
}

std::vector<std::shared_ptr<MatchAction>> State::GetCurrentMatchActions() const {
    std::vector<std::shared_ptr<MatchAction>> matches;
    // Takes the unbroken run of match steps at the log's tail, latest first and queued ones
    // included. Any other action at the tail gives an empty list.
    for (auto action = m_gameActions.rbegin(); action != m_gameActions.rend() && (*action)->Is<MatchAction>(); ++action)
        matches.push_back(std::static_pointer_cast<MatchAction>(*action));
    return matches;
}

void State::EndTurn() {
    if (GetGameMode() != GameMode::PREVIEW)
        AddTurns(-1);
    m_cascadeCount = 0;
    // In co-op the excluded words and the turn's start index are kept.
    if (!GetIsCoopMode()) {
        m_turnStartActionIndex = m_currentActionIndex;
        GetWordState().ClearExcludedWords();
    }
}

void State::UndoEndTurn() {
    AddTurns(1);
    m_gameManager.UndoTurnComplete(m_turnsRemaining);
}

void State::AddTurns(int turns) {
    m_turnsRemaining = AddSaturating(m_turnsRemaining, turns);
}

int State::GetTurnsElapsed() const {
    // Stops at the cursor, so ends of turn that are queued or were unwound do not count.
    return static_cast<int>(std::count_if(m_gameActions.begin(), m_gameActions.begin() + m_currentActionIndex,
                                          [](const ActionPtr& action) { return action->Is<EndTurnAction>(); }));
}

bool State::GetIsAboutToEndGame() const {
    return GetIsGameEnding() ||
           (m_turnsRemaining == 1 && (GetIsDoingAction<EndTurnAction>() || GetIsDoingAction<CleanupTurnAction>()));
}

} // namespace glyph
