// What a player at the board can see and aim for, shared by the driver, the tests and the benchmarks.
#pragma once

#include "board/cards/CardVisual.h"
#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/game/Rewinder.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/input/InputController.h"
#include "engine/scene/Node.h"
#include "rules/actions/MoveAction.h"
#include "rules/cards/State.h"

namespace glyph {

// Nothing is being played or undone, and every card lies in its slot.
inline bool GetIsAtRest(const AnimatedState& view) {
    const auto isSettled = [](const auto& row) {
        return !row->GetNode().GetIsActive() ||
               std::ranges::none_of(row->GetCardVisuals(), &CardVisual::GetIsAnimating);
    };
    return view.GetIsLoaded() && !view.GetActionPlayer().GetIsAnimating() && !view.GetRewinder().GetIsUndoing() &&
           std::ranges::all_of(view.GetVisualizers(), isSettled);
}

// In display pixels. Rows move as a card comes and goes, so a finger must keep asking.
inline Vec2 GetSlotOnScreen(const AnimatedState& view, int groupIndex, int index) {
    return view.GetInputController()->WorldToScreen(view.GetVisualizerByIndex(groupIndex)->GetSlotWorldPosition(index));
}

// Where to let go of a held card that a lesson's arrow points at, in display pixels. The arrow ends where two cards
// meet, and a card let go exactly there may land on either side, so a player lets go a little off it, towards the room
// that the row has opened for the card.
inline Vec2 GetDropByArrow(const AnimatedState& view, const CardVisual& held, Vec2 arrowEnd) {
    const InputController& input = *view.GetInputController();
    for (const auto& row : view.GetVisualizers()) {
        if (!row->GetNode().GetIsActive() || !row->GetIsCurrentCard(*held.GetCard()))
            continue;
        const Vec2 room = row->GetSlotWorldPosition(held.GetCachedIndex());
        const float quarter = glm::length(row->GetSlotWorldPosition(1) - row->GetSlotWorldPosition(0)) / 4;
        const Vec2 towards = room - arrowEnd;
        const float length = glm::length(towards);
        return input.WorldToScreen(length > quarter ? arrowEnd + towards * (quarter / length) : room);
    }
    return input.WorldToScreen(arrowEnd);
}

// What the HUD's play button does.
inline void SubmitTurn(AnimatedState& view) {
    const bool sends = view.GetIsPlayingOnline() && view.GetActionPlayer().GetIsInSubmitMode();
    view.GetState().DoSubmitTurnAction();
    if (sends)
        view.GetGameStateManager().EndTurnAndSendState();
    else
        view.GetActionPlayer().AnimateGameActions();
}

} // namespace glyph
