// Takes the board anywhere but forwards one action at a time: back through an undo, ahead to the end of a replay, or
// to another game altogether.
#pragma once

#include "board/game/BoardHud.h"
#include "board/game/BoardPart.h"

namespace glyph {

class Rewinder : public BoardPart {
public:
    // Undoes the latest move with all that followed it; under Zen rules, only what followed. Ignored during a replay
    // and during another undo.
    void CancelCurrentAction();
    bool GetIsUndoing() const { return m_undoing; }

    // Makes that the running game, shows it at its cursor, and replays what it has queued.
    void ResetToState(std::shared_ptr<State> state, OnRequestSuccess animationCallback);
    // To the next match that follows a move, or to the end of the turn.
    void SkipForward();

    // A resumed game greets its player before it replays what it has queued. Until the greeting lets the replay go,
    // no card can be picked: the replay's start would snatch it back from the finger.
    void AwaitLastTurn() { m_isAwaitingLastTurn = true; }
    bool GetIsAwaitingLastTurn() const { return m_isAwaitingLastTurn; }
    // Replays what a resumed game has queued, and then goes on with it.
    void PlayLastTurn();
    // Brings in the upgrades bought since the game was last played, and hands over the board.
    void UpgradeGameLoop();

private:
    Routine Unwind();
    void FinishUnwind(bool isZenCancel);
    void Calm() const;
    // Gives back the callback of the playing that it has stopped.
    OnRequestSuccess Reset();
    // At a new turn: the given callback, the upgrades bought meanwhile, and then what the stopped playing was to call.
    // Within a turn only the last.
    void Replay(bool isNewTurn, OnRequestSuccess given, OnRequestSuccess stopped);

    RoutineHandle m_unwindRoutine;
    bool m_undoing = false;
    bool m_isAwaitingLastTurn = false;
};

} // namespace glyph
