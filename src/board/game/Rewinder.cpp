/*
 * Moves the shown game back or ahead of where its animation stands. An undo runs as a routine from
 * CancelCurrentAction through Unwind to FinishUnwind, with m_undoing set meanwhile so that neither
 * a second undo nor a skip cuts in. Skipping ahead and switching to another state both go through
 * Reset, which halts everything, and then Replay, which runs the loop and animates from there.
 * When a replayed turn has finished, UpgradeGameLoop carries the game on as live play.
 */
#include "board/game/Rewinder.h"

#include "board/animations/ActionAnimation.h"
#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/game/EndSequence.h"
#include "board/game/GameStateManager.h"
#include "board/game/TimeManager.h"
#include "board/game/TurnDisplay.h"
#include "board/groups/CardGroupFace.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/groups/WordLines.h"
#include "board/score/TextManager.h"
#include "board/sound/SfxManager.h"
#include "engine/scene/ComponentTable.h"
#include "progress/PlayerProgress.h"
#include "rules/actions/HintActions.h"
#include "rules/actions/MatchAction.h"
#include "rules/actions/MoveAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/cards/State.h"

namespace glyph {

REGISTER_COMPONENT(Rewinder);

void Rewinder::CancelCurrentAction() {
    AnimatedState& view = GetAnimatedState();
    ActionPlayer& player = view.GetActionPlayer();
    if (player.GetIsRedoing() || m_undoing)
        return;
    // Asked before Stop, which ends the animation that the question is about.
    if (player.GetIsAnimating() || view.GetIsCancellingEnabled())
        TimeManager::Instance().SetTimeScale(TimeManager::FAST_TIME, false);
    player.Stop();
    view.ReturnHeldCard();
    SfxManager::Instance().SetGlobalParameter(REDOING_PARAM, -1);
    player.PlayTapeWind();
    m_unwindRoutine = StartRoutine(Unwind());
}

Routine Rewinder::Unwind() {
    AnimatedState& view = GetAnimatedState();
    ActionPlayer& player = view.GetActionPlayer();
    State& state = GetState();
    m_undoing = true;
    view.GetTurnDisplay().CancelAnnouncement();
    view.GetTurnDisplay().HideBottomPieces();
    GetHud().SetCascadeSkipAnimation(false);
    for (const auto& row : view.GetVisualizers())
        row->ResetCardsToIdle();

    const bool isZenCancel = !view.GetIsPavonaEnabled() && GetIsZenMode(state.GetYourGameMode());
    const std::vector<ActionPtr> undone = state.CancelActions(view.GetIsCancellingEnabled(), isZenCancel);
    // The undone actions come newest first, and the index follows them down through their old
    // places in the log. If the state is back at 10 after three were cancelled, it starts at 13
    // and visits 12, 11 and 10. With an animated index of 12, action 12 was never shown and is
    // skipped, while 11 and 10 are animated backwards.
    int index = state.m_currentActionIndex + static_cast<int>(undone.size());
    for (const ActionPtr& action : undone) {
        if (--index >= player.GetAnimatedActionIndex())
            continue;
        // Its arrangement must count as new again, or making the same move after the undo would
        // look like a return to a known one.
        player.GetExploredStates().Forget(*action);
        co_await UndoAnim(view, action);
    }
    FinishUnwind(isZenCancel);
}

void Rewinder::FinishUnwind(bool isZenCancel) {
    AnimatedState& view = GetAnimatedState();
    ActionPlayer& player = view.GetActionPlayer();
    m_undoing = false;
    // Lets the next submit count as a first try in EndTurnAndSendState, which would otherwise
    // resend without ending the turn.
    view.GetTurnDisplay().SetIsUnwound(false);
    view.GetTurnDisplay().CancelEndTurnPreview();
    view.SetInputEnabled(true);
    view.Synchronize(true);
    Calm();
    TimeManager::Instance().ResetTimeScale();
    player.StopTapeSound();
    SfxManager::Instance().SetGlobalParameter(REDOING_PARAM, 0);
    if (isZenCancel && !view.GetBoardGroup().GetCurrentMatches().GetIsEmpty())
        GetHud().SetTurnOptionsShown(true);
    view.GetTurnDisplay().SendPuzzleEvent("OnUndo");

    // An undo that reached the turn's deal leaves it queued, and the row would stay short of its cards.
    if (GetState().m_currentActionIndex < std::ssize(GetState().m_gameActions)) {
        GetState().DoGameActionsLoop(true);
        player.AnimateGameActions();
    }
}

void Rewinder::Calm() const {
    CardGroupFace& face = GetAnimatedState().GetBoardGroup().GetFace();
    face.StopMatchingAnim();
    face.ClearExcitement();
    SfxManager::Instance().SetTurnsElapsed(GetAnimatedState().GetActionPlayer().GetTurnsElapsed());
    SfxManager::Instance().ResetMusicParameters();
}

// The new state is set before Reset, because Reset synchronises the view with whatever state is
// current. It is replayed as a new turn, so the callback given runs first and the upgrade loop
// follows.
void Rewinder::ResetToState(std::shared_ptr<State> state, OnRequestSuccess animationCallback) {
    // The rows go on pointing into the game that they show until they have been rebuilt.
    GameStateManager& manager = GetAnimatedState().GetGameStateManager();
    const std::shared_ptr<State> shown = manager.GetCurrentState();
    manager.SetCurrentState(std::move(state));
    Reset();
    Replay(true, std::move(animationCallback), {});
    TextManager::Instance().CleanupMatchEffects();
}

// Looks through the actions that are done but not yet shown, and stops at the first new turn or,
// in a replay, at the first match that follows a move. If the animation stands at 4, with a move
// at 4 and a match at 5, the state is unwound to 5 and played from the match. With no such place
// ahead, nothing changes.
void Rewinder::SkipForward() {
    State& state = GetState();
    if (m_undoing)
        return;
    // Only a replay skips to a match: skipped, your own moves would leave the turn with no offer to submit it.
    const bool isReplay = GetAnimatedState().GetActionPlayer().GetIsRedoing();
    bool hasMoved = false;
    for (int index = GetAnimatedState().GetActionPlayer().GetAnimatedActionIndex(); index < state.m_currentActionIndex;
         ++index) {
        const BaseAction& action = *state.m_gameActions[index];
        const bool isNewTurn = action.Is<CleanupTurnAction>();
        hasMoved = hasMoved || action.Is<MoveAction>();
        if (!isNewTurn && !(isReplay && hasMoved && action.Is<MatchAction>()))
            continue;

        // Unwinding changes the log that action refers into, so from here on only isNewTurn is
        // used.
        state.UnwindToActionIndex(index);
        OnRequestSuccess callback = Reset();
        if (state.GetTurnsRemaining() >= 0)
            GetAnimatedState().GetTurnDisplay().SetTurnsRemainingText(state.GetTurnsRemaining(), isNewTurn);
        return Replay(isNewTurn, {}, std::move(callback));
    }
}

// The routine is stopped before the flag is cleared by hand, since a stopped Unwind never reaches
// FinishUnwind. The callback of the interrupted playback is returned, so that the caller can pass
// it on to the one that replaces it.
OnRequestSuccess Rewinder::Reset() {
    AnimatedState& view = GetAnimatedState();
    view.ReturnHeldCard();
    m_unwindRoutine.Stop();
    m_undoing = false;
    OnRequestSuccess callback = view.GetActionPlayer().Stop();
    view.GetActionPlayer().GetExploredStates().Clear();
    view.GetTurnDisplay().CancelAnnouncement();
    view.GetEndSequence().Reset();
    view.Synchronize(false);
    Calm();
    return callback;
}

// For a new turn the callbacks run in order: the given one, the upgrade loop, then the one from
// the interrupted playback. Otherwise the given one is not used, and SkipForward passes it empty.
void Rewinder::Replay(bool isNewTurn, OnRequestSuccess given, OnRequestSuccess stopped) {
    AnimatedState& view = GetAnimatedState();
    OnRequestSuccess callback = std::move(stopped);
    if (isNewTurn) {
        GetHud().SetReplayButtonsShown(false);
        view.GetBoardGroup().OnTurnCompleteAnimation();
        view.SetIsHintActive(false);
        callback = [this, first = std::move(given), last = std::move(callback)](bool success) {
            if (first)
                first(success);
            UpgradeGameLoop();
            if (last)
                last(success);
        };
    } else {
        // Has to be asked before the loop below runs, while the hint is still an action to come.
        view.SetIsHintActive(!GetState().GetActionsAboutToDoOfType<FullHintAction>().empty());
    }
    GetState().DoGameActionsLoop(true);
    view.GetActionPlayer().AnimateGameActions(true, std::move(callback));
}

void Rewinder::PlayLastTurn() {
    m_isAwaitingLastTurn = false;
    GetState().DoGameActionsLoop(true);
    GetAnimatedState().GetActionPlayer().AnimateGameActions(true, [this](bool) { UpgradeGameLoop(); });
}

void Rewinder::UpgradeGameLoop() {
    AnimatedState& view = GetAnimatedState();
    // The callback before this one may have begun to show another game.
    if (view.GetActionPlayer().GetIsAnimating())
        return;
    // A game that is ending gets no more upgrade data, but its remaining actions are still run and
    // shown.
    if (!GetState().GetIsGameEnding())
        GetState().UpdateUpgradeData(false, &view.GetGameStateManager().GetProgress().m_wallet);
    GetState().DoGameActionsLoop();
    view.GetActionPlayer().AnimateGameActions();
}

} // namespace glyph
