// A move is over at once when the player has just made it. Any other is shown slowly: lifted, carried and put down.
#include "board/animations/ActionAnimation.h"
#include "board/cards/CardVisual.h"
#include "board/game/AnimatedState.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/groups/WordLines.h"
#include "board/sound/SfxManager.h"
#include "core/Lists.h"
#include "core/Log.h"
#include "core/Record.h"
#include "rules/actions/MoveAction.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

constexpr float LIFT_TIME = 0.75f;
constexpr float CARRY_TIME = 0.75f;
constexpr float CHANGE_ROW_TIME = 0.25f;
constexpr float UNDO_STEP_TIME = 0.5f;

// Gives null when there is no such row or the index lies outside its current cards, so callers can
// pass a move's indices unchecked and test only the result.
CardVisual* FindCardAt(const AnimatedState& view, int groupIndex, int index) {
    const CardGroupVisualizer* row = view.GetVisualizerByIndex(groupIndex);
    return row && GetInsideBounds(row->GetCurrentCards(), index) ? row->GetCardVisual(index) : nullptr;
}

// Looks first where the move says the card began. If nothing is there, it logs the mismatch and
// searches the whole view for the card itself, so the animation can still run. The result is null
// when that fails too, and DoAnim then ends without moving anything.
CardVisual* FindMovedCard(const AnimatedState& view, const MoveAction& action) {
    const MoveActionData& move = action.m_data;
    const CardPtr& card = action.GetCard();
    CardVisual* visual = FindCardAt(view, move.m_startGroupIndex, move.m_startIndex);
    if (!visual) {
        const std::string name = card ? card->GetName() : "";
        CardVisual* found = card ? view.FindVisual(*card) : nullptr;
        if (found)
            Log::Error("MoveAction.DoAnim failed. Card: {}, data: {}, currentIndex: {}", name, ToJson(move),
                       found->GetCachedIndex());
        else
            Log::Error("MoveAction.DoAnim failed. Card: {}, data: {}", name, ToJson(move));
        return found;
    }
    // A differing tile value is only logged. The card found at the start index is still the one
    // that moves.
    if (card && visual->GetCard()->GetTileValue() != card->GetTileValue()) {
        Log::Error("Mismatch between state card and selected card: {}, {} data: {}, state index: {}, "
                   "animatedLettersState: {}",
                   card->GetName(), visual->GetCard()->GetName(), ToJson(move), view.GetState().GetActionIndex(action),
                   view.GetLetterStates());
    }
    return visual;
}

} // namespace

Routine DoAnim(AnimatedState& view, const MoveAction& action) {
    const MoveActionData& move = action.m_data;
    const Handle<CardVisual> visual = FindMovedCard(view, action);
    CardGroupVisualizer* endRow = view.GetVisualizerByIndex(move.m_endGroupIndex);
    if (!visual || !endRow)
        co_return;

    // Being shuffled wins over everything else, so such a move is quick even when m_animateSlowly
    // is set. Otherwise a move is slow if it asks to be, or if it is not your turn on the board.
    const bool isSlow = !move.m_shuffled && (move.m_animateSlowly || !view.GetIsYourTurnAnimated());
    const TileSoundType material = visual->GetTileSoundType();
    if (isSlow) {
        visual->PlayMove();
        SfxManager::Instance().PlayTileLiftSound(material);
        co_await WaitSeconds(LIFT_TIME);
        visual->UseEaseCurve();
    }
    // This comes after the lift, so a slow card stays in its old row until it has been raised. The
    // check that follows reads the end row's cards, so it has to come after the card is taken.
    endRow->TakeCard(*visual, move.m_newIndex);
    if (const CardPtr& card = visual->GetCard();
        std::ranges::find(endRow->GetCurrentCards(), card) == endRow->GetCurrentCards().end())
        Log::Error("Group doesn't contain card: {}", card ? card->GetName() : "");
    // Quick moves change the rows as well, so the lines are updated before they leave the routine.
    view.UpdateWordLines();
    if (!isSlow)
        co_return;

    const float time = CARRY_TIME + (move.m_startGroupIndex != move.m_endGroupIndex ? CHANGE_ROW_TIME : 0);
    co_await WaitSeconds(time);
    visual->PlayIdle();
    visual->PlayLand();
    SfxManager::Instance().PlayTileDropSound(material);
}

// Runs the move backwards: the card is looked up in the row where the move ended and handed to the
// start row at its old index. Both rows must exist, or nothing is played.
Routine UndoAnim(AnimatedState& view, const MoveAction& action) {
    const MoveActionData& move = action.m_data;
    CardGroupVisualizer* startRow = view.GetVisualizerByIndex(move.m_startGroupIndex);
    const CardGroupVisualizer* endRow = view.GetVisualizerByIndex(move.m_endGroupIndex);
    if (!startRow || !endRow)
        co_return;
    // The index is held to the last card of the row: a move to index 7 in a row that now has 5
    // cards picks index 4. An empty row gives -1, which is left to the bounds check in FindCardAt.
    const Handle<CardVisual> visual =
        FindCardAt(view, move.m_endGroupIndex, std::min(move.m_newIndex, endRow->GetCurrentCardCount() - 1));
    if (!visual)
        co_return;

    const TileSoundType material = visual->GetTileSoundType();
    SfxManager::Instance().PlayTileLiftSound(material);
    visual->ShowSelectSprite();
    visual->PlayCancel();
    co_await WaitSeconds(UNDO_STEP_TIME);
    // One that was on its way into the creature's mouth has arrived.
    if (!visual)
        co_return;
    visual->PlayLongCancel();
    visual->UseEaseCurve();
    startRow->TakeCard(*visual, move.m_startIndex);
    SfxManager::Instance().PlayTileDropSound(material);
    // The routine lasts until the card has had time to glide home, so whatever awaits it does not
    // go on too early.
    co_await WaitSeconds(UNDO_STEP_TIME);
}

} // namespace glyph
