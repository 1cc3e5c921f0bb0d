// The end of a turn, in which the creature eats the cards that were used, and the clean-up that begins the next.
#include "board/animations/ActionAnimation.h"
#include "board/books/BookManager.h"
#include "board/cards/CardVisual.h"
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
#include "rules/actions/TurnActions.h"
#include "rules/cards/State.h"
#include "rules/modes/PuzzleModeManager.h"

namespace glyph {
namespace {

using Visuals = std::vector<Handle<CardVisual>>;

// Each bite follows sooner than the last.
constexpr float FIRST_BITE_TIME = 0.3f;
constexpr float BITE_SPEEDUP = 0.75f;
constexpr float APPETITE_TIME = 1;
// Longer, since the cards that go are those that were not used, which takes a moment to see.
constexpr float COOP_APPETITE_TIME = 2;
constexpr float SWALLOW_TIME = 0.5f;
constexpr float ANNOUNCE_TIME = 2.5f;
constexpr float PUZZLE_BANNER_TIME = 1.65f;
constexpr float LAST_TURN_TIME = 0.5f;
constexpr float SPECTATOR_LAST_TURN_TIME = 2;
constexpr int FINAL_EXCITEMENT = 3;

// Adds up the waits between the bites in Eat as a geometric series. Three cards take 0.3 + 0.225 +
// 0.16875, about 0.69 seconds; no cards take 0. However many there are, the sum stays below 0.3 /
// 0.25 = 1.2 seconds. The swallow and the pause before the first bite are not included.
float GetEatingTime(size_t cardCount) {
    return FIRST_BITE_TIME * (1 - std::pow(BITE_SPEEDUP, static_cast<float>(cardCount))) / (1 - BITE_SPEEDUP);
}

// True when a puzzle's script has held the clearing back.
Task<bool> WaitForScript(AnimatedState& view) {
    // The event goes out before the flag is read, so that a script can ask for the delay in answer
    // to it. Without a puzzle manager there is nothing to wait for.
    const auto* puzzle = view.GetModeManager<PuzzleModeManager>();
    view.GetTurnDisplay().SendPuzzleEvent("OnClearingStart");
    if (!puzzle || !puzzle->GetIsDelayingClearing())
        co_return false;
    co_await WaitUntil([puzzle] { return !puzzle->GetIsDelayingClearing(); });
    co_return true;
}

// The cards come by value because the routine sorts them and goes on using them across its waits.
Routine Eat(CardGroupVisualizer& board, Visuals cards) {
    CardGroupFace& face = board.GetFace();
    // The nearest card is eaten first. The sort is stable, so cards at the same distance keep the
    // order in which they were given.
    std::ranges::stable_sort(cards, {}, [&face](const CardVisual* card) {
        return glm::distance(card->GetNode().GetWorldPosition(), face.GetNode().GetWorldPosition());
    });
    std::vector<CardPtr> eaten;
    float time = FIRST_BITE_TIME;
    for (CardVisual* card : cards) {
        eaten.push_back(card->GetCard());
        face.EatCard(*card);
        co_await WaitSeconds(time);
        time *= BITE_SPEEDUP;
    }
    co_await WaitSeconds(SWALLOW_TIME);
    SfxManager::Instance().PlaySound(Sfx::BURP);
    // The cards leave the row only after the last bite and the swallow. They are kept as cards,
    // not visuals, so the removal does not depend on visuals that have been eaten.
    for (const CardPtr& card : eaten)
        board.RemoveCurrentCard(*card);
}

// Does the bookkeeping of the turn's end in one go, before the eating starts. Input stays off from
// here until the clean-up action turns it on again for your turn.
void CloseTurn(AnimatedState& view, const EndTurnAction& action, float eatingTime) {
    TurnDisplay& turns = view.GetTurnDisplay();
    for (const auto& row : view.GetVisualizers())
        row->GetWordLines().CleanupMatchVisuals();
    view.SetInputEnabled(false);
    view.GetActionPlayer().GetExploredStates().Clear();
    if (!view.GetState().GetIsCoopMode())
        view.GetTally().ClearExcludedWords();
    for (const CardPtr& card : action.GetDisabledGlitchCards()) {
        if (CardVisual* visual = view.FindVisual(*card))
            visual->UpdateCardLabels();
    }

    // The action carries the count from before this turn was used up: 3 becomes 2. When none are
    // left, or in a preview, the active player stays as it was and no turn is announced.
    turns.SetAnimatedTurnsRemaining(action.m_data.m_turnsRemaining - 1);
    if (view.GetIsPreview() || turns.GetCurrentTurnsRemaining() < 1)
        return;
    // Set before the next check, which asks whose turn the board now shows.
    view.SetAnimatedActivePlayerIndex(action.m_data.m_endPlayerIndex);
    // The eating is taken off the delay, so the announcement comes at about the same moment
    // however many cards go: 2.5 seconds with none, about 1.8 with three. As the eating stays
    // below 1.2 seconds, the delay cannot drop under 1.3.
    if (!view.GetState().GetIsPuzzleMode() && view.GetIsYourTurnAnimated())
        turns.AnnounceTurnAfter(ANNOUNCE_TIME - eatingTime);
}

void Settle(AnimatedState& view, bool hasEaten) {
    CardGroupVisualizer& board = view.GetBoardGroup();
    board.TransitionCardsToDefaultColours();
    board.ResetCardsToIdle();
    board.UpdatePositions();
    board.GetFace().StopMatchingAnim();
    board.GetFace().ClearExcitement();
    // Excitement was cleared just above, so at the end of the game the face gets exactly these
    // three steps, and only if it has eaten.
    for (int step = 0; hasEaten && view.GetIsEndingGame() && step < FINAL_EXCITEMENT; ++step)
        board.GetFace().AddExcitement();
    if (view.GetState().GetIsCoopMode())
        board.SetAnimatedCardSize(board.GetCurrentCardCount());
}

} // namespace

// The cards to be eaten are gathered first, because their number sets the timing in CloseTurn.
// Then come the script's delay, the pause, the eating and the settling, in that order.
Routine DoAnim(AnimatedState& view, const EndTurnAction& action) {
    TurnDisplay& turns = view.GetTurnDisplay();
    CardGroupVisualizer& board = view.GetBoardGroup();
    TextManager::Instance().ClearCurrentTexts();
    turns.HideBottomPieces();
    if (view.GetGameStateManager().GetIsPaused()) {
        co_await NextFrame();
        TimeManager::Instance().ResetTimeScale();
    }

    // An action without clearing indices gives an empty list: the pause and the eating are
    // skipped, but the board still settles.
    const Visuals cards = board.GetCardVisuals(action.m_data.m_clearingIndices.value_or(CardIndices()));
    CloseTurn(view, action, GetEatingTime(cards.size()));
    for (CardVisual* card : cards)
        card->PlayPreMatch();
    const bool wasHeldBack = co_await WaitForScript(view);
    if (!cards.empty()) {
        const float appetiteTime = view.GetState().GetIsCoopMode() ? COOP_APPETITE_TIME : APPETITE_TIME;
        // A script that held the clearing back has already given the player time to look, so the
        // pause is not added to it.
        if (!wasHeldBack)
            co_await WaitSeconds(appetiteTime);
        co_await Eat(board, cards);
    }
    Settle(view, !cards.empty());

    // Puzzles get this banner in place of the announcement, which CloseTurn leaves out for them.
    if (view.GetState().GetIsPuzzleMode() && turns.GetCurrentTurnsRemaining() >= 1) {
        turns.PlayEndTurnAnimation();
        turns.SetTurnsRemainingText(turns.GetCurrentTurnsRemaining(), true);
        co_await WaitRealSeconds(PUZZLE_BANNER_TIME);
    }
    SfxManager::Instance().SetGlobalParameter(REDOING_PARAM, 0);
}

Routine DoAnim(AnimatedState& view, const CleanupTurnAction& action) {
    BookManager::Instance().FadeOutBooks();
    // With one turn or fewer in the count no other follows, so the game ends here and the input
    // stays off.
    if (action.m_data.m_turnsRemaining <= 1) {
        if (view.GetIsInGame()) {
            view.GetTurnDisplay().SetTurnsRemainingText(0, false);
            co_await WaitRealSeconds(LAST_TURN_TIME);
        } else {
            co_await WaitSeconds(SPECTATOR_LAST_TURN_TIME);
        }
        view.GetEndSequence().EndGame();
        co_return;
    }

    SfxManager::Instance().ResetMusicParameters();
    if (view.GetIsYourTurnAnimated()) {
        // Input comes back before the missions are updated, so the player need not wait for them.
        view.SetInputEnabled(true);
        const RoutineHandle missions = view.GetHud().UpdateMissions();
        co_await missions;
    }
    // Settle calms only the board's face; this goes through the faces of all the rows.
    for (const auto& row : view.GetVisualizers()) {
        row->GetFace().ClearExcitement();
        row->GetFace().StopMatchingAnim();
    }
    view.GetTurnDisplay().PlayPostEndTurnAnimation();
}

} // namespace glyph
