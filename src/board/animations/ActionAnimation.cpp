/*
 * Finds the look of an action by testing for its concrete class, one after another, and waits for
 * it to end. Actions whose look takes time have a routine of their own, while the others are shown
 * in one go and take a frame. Doing and undoing do not cover the same classes: the end of a turn
 * has a routine on the way forward, but on the way back it just sets the active player.
 */
#include "board/animations/ActionAnimation.h"

#include "board/game/AnimatedState.h"
#include "board/game/BoardHud.h"
#include "board/game/TurnDisplay.h"
#include "board/sound/SfxManager.h"
#include "rules/actions/HintActions.h"
#include "rules/actions/LetterActions.h"
#include "rules/actions/MatchAction.h"
#include "rules/actions/MoveAction.h"
#include "rules/actions/SpawnCardsAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/actions/UpdateUpgradesAction.h"

namespace glyph {
namespace {

// A class that is not listed leaves the view as it was.
void ShowAtOnce(AnimatedState& view, const BaseAction& action) {
    if (const auto* shuffle = action.As<ShuffleLettersAction>()) {
        Show(view, *shuffle);
    } else if (const auto* swap = action.As<SwapCardLetterAction>()) {
        Show(view, *swap);
    } else if (const auto* upgrade = action.As<UpdateUpgradesAction>()) {
        Show(view, *upgrade);
    } else if (action.Is<SubmitTurnAction>()) {
        view.GetTurnDisplay().CancelEndTurnPreview();
    } else if (action.Is<FullHintAction>()) {
        SfxManager::Instance().PlayExclamation();
        view.UseHint();
    } else if (action.Is<BestWordsHintAction>()) {
        view.GetHud().FindWords();
    }
}

} // namespace

// The pointer is taken by value, so it lives in this routine's frame while the chosen routine,
// which has a mere reference to the action, is suspended. A new class with a routine needs a
// branch here, or it falls through to the single frame.
Routine DoAnim(AnimatedState& view, ActionPtr action) {
    if (const auto* move = action->As<MoveAction>()) {
        co_await DoAnim(view, *move);
    } else if (const auto* match = action->As<MatchAction>()) {
        co_await DoAnim(view, *match);
    } else if (const auto* endTurn = action->As<EndTurnAction>()) {
        co_await DoAnim(view, *endTurn);
    } else if (const auto* cleanup = action->As<CleanupTurnAction>()) {
        co_await DoAnim(view, *cleanup);
    } else if (const auto* spawn = action->As<SpawnCardsAction>()) {
        co_await DoAnim(view, *spawn);
    } else if (const auto* reset = action->As<ResetLettersAction>()) {
        co_await DoAnim(view, *reset);
    } else {
        ShowAtOnce(view, *action);
        // Even an action shown at once suspends the routine, so a run of them is spread over
        // frames.
        co_await NextFrame();
    }
}

Routine UndoAnim(AnimatedState& view, ActionPtr action) {
    if (const auto* move = action->As<MoveAction>()) {
        co_await UndoAnim(view, *move);
    } else if (const auto* match = action->As<MatchAction>()) {
        co_await UndoAnim(view, *match);
    } else if (const auto* spawn = action->As<SpawnCardsAction>()) {
        co_await UndoAnim(view, *spawn);
    } else {
        // Shuffles, hints, upgrades, cleanups and resets match nothing here, so undoing them
        // changes nothing in this routine and takes a frame.
        if (const auto* swap = action->As<SwapCardLetterAction>())
            ShowUndone(view, *swap);
        else if (const auto* endTurn = action->As<EndTurnAction>())
            view.SetAnimatedActivePlayerIndex(endTurn->m_data.m_activePlayerIndex);
        co_await NextFrame();
    }
}

} // namespace glyph
