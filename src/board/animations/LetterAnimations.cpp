// The actions that bring new letters, or change the old ones other than by moving them.
#include "board/animations/ActionAnimation.h"
#include "board/cards/CardVisual.h"
#include "board/effects/MatchEffect.h"
#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/game/EndSequence.h"
#include "board/game/TurnDisplay.h"
#include "board/groups/CardGroupFace.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/groups/WordLines.h"
#include "board/hints/HintManager.h"
#include "board/looks/ColourCycle.h"
#include "board/sound/SfxManager.h"
#include "engine/scene/Node.h"
#include "rules/actions/ArrangeLettersAction.h"
#include "rules/actions/LetterActions.h"
#include "rules/actions/SpawnCardsAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/actions/UpdateUpgradesAction.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

constexpr float DEAL_TIME = 0.5f;
constexpr float UNDO_DEAL_TIME = 0.75f;
constexpr float RESET_CLEAR_TIME = 1;
constexpr float RESET_BANNER_TIME = 2;

// Takes up to that many cards off the end of the row, last first. It stops when the row is empty:
// a count of 7 on a row of 5 removes 5.
void CombineLastCards(CardGroupVisualizer& row, int count) {
    for (; count > 0 && row.GetCurrentCardCount() > 0; --count) {
        const CardPtr card = row.GetCurrentCards().back();
        // A card without a visual still has to leave the row, or the loop would meet it again.
        if (CardVisual* visual = row.GetAnimatedState().FindVisual(*card))
            visual->Combine();
        row.RemoveCurrentCard(*card);
    }
}

// Puts the tile on the action's card and returns its visual, or null if the action has no card or
// the card is not on screen. The hint and the word lines are refreshed in either case, as both
// depend on the letters.
CardVisual* ShowTile(AnimatedState& view, const SwapCardLetterAction& action, Tile tile) {
    CardVisual* visual = action.GetCard() ? view.FindVisual(*action.GetCard()) : nullptr;
    if (visual)
        visual->UpdateCardLabels(std::move(tile));
    view.GetBoardGroup().ForgetHintWord();
    view.UpdateWordLines();
    return visual;
}

} // namespace

Routine DoAnim(AnimatedState& view, const SpawnCardsAction& action) {
    CardGroupVisualizer* row = view.GetVisualizerByIndex(action.m_data.m_cardGroupIndex);
    if (!row)
        co_return;
    std::vector<Handle<CardVisual>> dealt;
    for (const CardPtr& card : action.GetSpawnedCards()) {
        // Read again for each card, since the insertion before it made the row longer. On a row of
        // 6, three new cards go to 6, 7 and 8.
        const int index = row->GetCurrentCardCount();
        row->InsertToCurrentCards(card, index);
        dealt.emplace_back(row->SpawnCard(card, index));
    }
    row->SetAnimatedCardSize(action.GetCardsToSpawnCount());
    // The row is laid out once, when all the new cards are in it, and not after each one.
    row->UpdatePositions();
    row->PlaySpawn(dealt);
    view.GetBoardGroup().ForgetHintWord();
    if (view.GetIsYourTurnAnimated())
        view.GetHud().ForceRefreshSwapOptions();
    co_await WaitSeconds(DEAL_TIME);
}

// Goes by number and not by card, so the spawned cards must be the row's last again by now:
// whatever moved them has to be undone first. The wait is the same when there is no such row.
Routine UndoAnim(AnimatedState& view, const SpawnCardsAction& action) {
    if (CardGroupVisualizer* row = view.GetVisualizerByIndex(action.m_data.m_cardGroupIndex))
        CombineLastCards(*row, action.GetSpawnedCards().GetCount());
    co_await WaitSeconds(UNDO_DEAL_TIME);
}

// Clears every row, waits, shows the turns that are left, and waits again, 3 seconds in all. The
// turns come from the action's record, because the game may have moved on.
Routine DoAnim(AnimatedState& view, const ResetLettersAction& action) {
    for (const auto& row : view.GetVisualizers()) {
        CombineLastCards(*row, row->GetCurrentCardCount());
        row->GetWordLines().CleanupMatchVisuals();
    }
    // The explored states were reached with the letters that have just gone.
    view.GetActionPlayer().GetExploredStates().Clear();
    co_await WaitSeconds(RESET_CLEAR_TIME);
    const int turns = action.m_data.m_turnsRemaining;
    view.GetTurnDisplay().SetTurnsRemainingText(turns, turns > 0);
    // With no turns left the end sequence starts here, and this routine still waits out the
    // banner.
    if (turns <= 0)
        view.GetEndSequence().EndGame();
    co_await WaitSeconds(RESET_BANNER_TIME);
}

void Show(AnimatedState& view, const ShuffleLettersAction& action) {
    const CardGroupVisualizer& board = view.GetBoardGroup();
    const ArrangeLettersAction* arrangement = action.GetArrangeLettersAction();
    // Without an arrangement to ask, all cards but one count as moved: 8 cards give 7, and an
    // empty row gives 0 rather than -1.
    const int moved = arrangement ? arrangement->GetLettersMoved() : std::max(board.GetCurrentCardCount() - 1, 0);
    const SoundInstance sound = SfxManager::Instance().PlayShuffleTileSound(
        SfxManager::GetTileSoundType(board.GetCurrentCosmetic().m_cardSkin));
    // Set before the start, so that the sound has the number from its beginning.
    sound.SetParameter(NUM_TILES_PROP, static_cast<float>(moved));
    sound.Start();
    board.GetFace().PlaySpitAnim();
}

void Show(AnimatedState& view, const SwapCardLetterAction& action) {
    // The flash and the particles need a visual to play on. The sound below does not, and plays
    // even when there is none.
    if (CardVisual* visual = ShowTile(view, action, {action.m_data.m_endCardValue, action.m_data.m_endCardScore})) {
        visual->Flash();
        MatchEffect::Play("SwapParticles", visual->GetParentVisualizer().GetNode(),
                          visual->GetNode().GetWorldPosition(), 1, ColourCycle::GetCurrentColour(1));
    }
    SfxManager::Instance().PlaySoundWithCurrentChord(Sfx::SWAP);
    // The hint's list was made with the old letter. It matters just while the hint is up in your
    // own turn.
    if (view.GetIsYourTurnAnimated() && view.GetIsHintActive())
        HintManager::Instance().ForceRefreshWordList();
}

void ShowUndone(AnimatedState& view, const SwapCardLetterAction& action) {
    // If the action has no record of the old letter, there is nothing to put back and the tile
    // stays.
    if (action.m_startCardValue)
        ShowTile(view, action, {*action.m_startCardValue, action.m_startCardScore});
}

void Show(AnimatedState& view, const UpdateUpgradesAction& action) {
    TurnDisplay& turns = view.GetTurnDisplay();
    const State& state = view.GetState();
    // Characters add and take turns too. Only when a later action changes the count again is the game's no guide.
    const bool isCountCurrent = !view.GetActionPlayer().GetIsDoingAction<EndTurnAction>() &&
                                !view.GetActionPlayer().GetIsDoingAction<ResetLettersAction>();
    // While a later change of the count is being played, this action's difference is added to the
    // number on screen: 5 shown and a difference of 2 give 7, whatever the game has reached.
    turns.SetTurnsRemainingText(isCountCurrent ? state.GetTurnsRemaining()
                                               : turns.GetCurrentTurnsRemaining() +
                                                     action.GetTurnDifference(state.GetIsCoopMode()),
                                false);
    // No arrangement from before may be collapsed to, or the upgrade would go with the moves.
    view.GetActionPlayer().GetExploredStates().Clear();
    // The face and the labels belong to the player who is shown, so an upgrade of another player
    // leaves them alone.
    if (view.GetAnimatedActivePlayerIndex() == action.m_data.m_playerIndex) {
        // A change of levels alone leaves the character that is shown.
        if (const auto& targets = action.m_data.m_targetCharacters; targets && !targets->empty())
            view.GetBoardGroup().GetFace().SetCharacter(view.GetAnimatedActivePlayer());
        view.UpdateCardLabels();
    }
}

} // namespace glyph
