/*
 * Shortens the log when moves bring the rows back to an arrangement already shown this turn.
 * OnActionShown files each shown move or deal under the rows' letters. When the letters repeat,
 * Collapse unwinds the game to the action first filed under them, cuts the detour out of the log,
 * and brings the view and the rules back into step.
 */
#include "board/game/ExploredStates.h"

#include "board/cards/CardVisual.h"
#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/groups/CardGroupVisualizer.h"
#include "core/Log.h"
#include "core/Record.h"
#include "rules/actions/MoveAction.h"
#include "rules/actions/SpawnCardsAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/cards/State.h"

#include <ranges>

namespace glyph {
namespace {

// Equal letters may have changed places. Each visual stays where it is, and takes the card that lies there now.
void RebindCards(const AnimatedState& view) {
    // All pairs are gathered before any visual changes its card, so no row is read half rebound.
    // Where counts differ, the surplus is left to the Synchronize that follows.
    std::vector<std::pair<CardVisual*, CardPtr>> pairs;
    for (const auto& row : view.GetVisualizers()) {
        const auto visuals = row->GetCardVisuals();
        const auto& cards = row->GetGroup().GetCards();
        for (size_t index = 0; index < std::min(visuals.size(), cards.size()); ++index)
            pairs.emplace_back(visuals[index], cards[index]);
    }
    for (const auto& [visual, card] : pairs) {
        const Card& shown = *visual->GetCard();
        if (shown.GetTileValue() != card->GetTileValue() || shown.GetCardType() != card->GetCardType())
            Log::Error("Missmatch between collapsed cards Card: {}, VisualCard: {}", card->GetName(), shown.GetName());
        visual->SetCard(card);
    }
}

} // namespace

// An arrangement that is already filed keeps its earlier action.
void ExploredStates::Record(const AnimatedState& view, const ActionPtr& action) {
    m_actions.emplace(view.GetStateWord(), action);
}

void ExploredStates::OnActionShown(AnimatedState& view, const ActionPtr& action) {
    // A turn begins after the clean-up that follows its deal, and a collapse must not take that away.
    if (action->Is<CleanupTurnAction>())
        m_actions = {{view.GetStateWord(), action}};
    if (!action->Is<MoveAction>() && !action->Is<SpawnCardsAction>())
        return;

    // On a repeat, emplace changes nothing and returns the earlier entry, which becomes the
    // target.
    const auto [known, isNew] = m_actions.emplace(view.GetStateWord(), action);
    const auto toCome =
        view.GetState().m_gameActions | std::views::drop(view.GetActionPlayer().GetAnimatedActionIndex());
    // Anything but a move still to be shown forbids the collapse. With nothing left to show, the
    // test holds too.
    if (!isNew && std::ranges::all_of(toCome, &BaseAction::Is<MoveAction>))
        Collapse(view, known->second);
}

void ExploredStates::Collapse(AnimatedState& view, ActionPtr target) {
    State& state = view.GetState();
    const int index = state.GetActionIndex(*target);
    if (index < 0)
        return Log::Info("Action cannot be unwound");
    // Entries later than the target point at actions about to leave the log, so they go first,
    // while their indices can still be found.
    std::erase_if(m_actions, [&](const auto& entry) { return state.GetActionIndex(*entry.second) > index; });
    Log::Info("Collapsing to: {}, index: {}",
              KnownTypesBinder::Write(target->GetGameActionData(), typeid(GameActionData), JsonForm::DIALECT).Write(),
              index);

    const StateWord collapsed = view.GetStateWord();
    const auto log = state.m_gameActions.begin();
    state.UnwindToActionIndex(index + 1);
    // Only shown actions after the target are cut. With the target at 4 and the animated index at
    // 8, entries 5, 6 and 7 go, and those from 8 on stay.
    state.m_gameActions.erase(log + index + 1,
                              log + std::max(view.GetActionPlayer().GetAnimatedActionIndex(), index + 1));
    RebindCards(view);
    // Matches may have gone with the moves, and their score, books and words must go too.
    view.Synchronize(false);
    if (view.GetStateWord() != collapsed)
        Log::Error("Board state mismatch: {} != {}", ToUtf8(view.GetStateWord()), ToUtf8(collapsed));
    // The unwinding also took back moves that were not yet shown. They are still in the log, and
    // are run again here.
    state.DoGameActionsLoop(true);
}

// Compares addresses, so an equal but separate action keeps its entry.
void ExploredStates::Forget(const BaseAction& action) {
    std::erase_if(m_actions, [&](const auto& entry) { return entry.second.get() == &action; });
}

} // namespace glyph
