/*
 * Drives the HUD's turn counter and button bars, and the steps around the end of a turn. A
 * per-frame update hides or enables buttons by the state of the board, and m_previewingEndOfTurn
 * tells it which bar to leave alone. The preview stores the cards that would be cleared, and
 * cancelling it returns those same cards to idle. The announcement of the next turn runs on a
 * timer that PlayPostEndTurnAnimation can cut short.
 */
#include "board/game/TurnDisplay.h"

#include "board/cards/CardVisual.h"
#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/game/TimeManager.h"
#include "board/groups/CardGroupFace.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/groups/WordLines.h"
#include "board/score/TextManager.h"
#include "board/sound/SfxManager.h"
#include "engine/scene/ComponentTable.h"
#include "engine/script/ScriptMachine.h"
#include "rules/cards/State.h"
#include "rules/modes/ChallengeGameManager.h"

namespace glyph {

REGISTER_COMPONENT(TurnDisplay);

void TurnDisplay::SetTurnsRemainingText(int turns, bool playAnimation) {
    SetAnimatedTurnsRemaining(turns);
    // Passes on the stored count, not the argument: for -1 the HUD gets 0.
    GetHud().SetTurnsRemaining(m_currentTurnsRemaining, playAnimation);
}

void TurnDisplay::OnUpdate() {
    if (GetAnimatedState().GetIsLoaded())
        UpdateTurnPieces();
}

// Runs every frame once the board is loaded. Here the two bars are only ever hidden; showing them
// is left to the other methods.
void TurnDisplay::UpdateTurnPieces() {
    const AnimatedState& view = GetAnimatedState();
    BoardHud& hud = GetHud();
    const bool isRedoing = view.GetActionPlayer().GetIsRedoing();
    const bool canCancel = view.GetIsCancellingEnabled();
    hud.SetCancelEnabled(canCancel && !isRedoing && view.GetIsYourTurnAnimated(),
                         GetIsPuzzleMode(view.GetCurrentGameMode()));
    if (canCancel) {
        hud.SetPlayActive(view.GetIsValidWord());
        // The preview has put these options up itself, so they stay while it lasts, even with no
        // card to be picked.
        if (!m_previewingEndOfTurn && !view.GetCanSelectCards())
            hud.SetTurnOptionsShown(false);
    } else if (!isRedoing && !(view.GetIsValidWord() && view.GetCanSelectCards())) {
        // During a preview the turn options stay and the replay buttons go. Otherwise it is the
        // turn options that go.
        if (m_previewingEndOfTurn)
            hud.SetReplayButtonsShown(false);
        else
            hud.SetTurnOptionsShown(false);
    }
}

void TurnDisplay::PreviewEndOfTurn() {
    AnimatedState& view = GetAnimatedState();
    m_previewingEndOfTurn = true;
    GetHud().SetTurnOptionsShown(!view.GetIsSpectator());
    GetHud().SetReplayButtonsShown(false);
    view.SetInputEnabled(false);
    TimeManager::Instance().ResetTimeScale();
    view.GetBoardGroup().GetFace().StopMatchingAnim();
    view.GetActionPlayer().StopTapeSound();
    // Has to be filled before PreviewClears, which does nothing on an empty list.
    // CancelEndTurnPreview needs it too.
    m_cachedClearedList = GetState().GetClearingCards();
    PreviewClears();
    if (GetIsAdventureMode(view.GetCurrentGameMode()))
        ShowChallengeScores();
}

void TurnDisplay::PreviewClears() const {
    if (m_cachedClearedList.GetCount() == 0)
        return;
    for (const auto& row : GetAnimatedState().GetVisualizers())
        row->GetWordLines().SetWordLineFadeState(false);
}

void TurnDisplay::ShowChallengeScores() {
    const auto getBest = [this](StatType statType) {
        // A statistic that has not been recorded yet comes back null and is shown as 0.
        const Stat* stat = GetState().GetYourStat(StatScope::GAME, statType, GameMode::MAX);
        return stat ? stat->m_bestStatValue : 0;
    };
    GetHud().SetChallengeScores(getBest(StatType::SCORE), getBest(StatType::CASCADES), getBest(StatType::BEST_WORD));
}

void TurnDisplay::CancelEndTurnPreview() {
    m_previewingEndOfTurn = false;
    TextManager::Instance().ClearCurrentTexts();
    GetHud().SetTurnOptionsShown(false);
    // Comes before the list is emptied below, or it would return without touching the word lines.
    PreviewClears();
    // The exchange leaves the member empty for the next preview while the loop walks the old list.
    // Cards without a visual are passed over.
    for (const CardPtr& card : std::exchange(m_cachedClearedList, {})) {
        if (CardVisual* visual = GetAnimatedState().FindVisual(*card))
            visual->PlayIdle();
    }
}

void TurnDisplay::HideBottomPieces() {
    GetHud().SetTurnOptionsShown(false);
    GetHud().SetReplayButtonsShown(false);
}

bool TurnDisplay::GetIsDisplayingButtons() const {
    return GetHud().GetAreTurnOptionsShown();
}

// Brings the end-of-turn options back without going through PreviewEndOfTurn, so the list of
// clearing cards, the input and the time scale stay as they are.
void TurnDisplay::OnUploadFailed() {
    m_previewingEndOfTurn = true;
    GetHud().SetTurnOptionsShown(true);
    GetHud().SetReplayButtonsShown(false);
}

// A new call replaces a wait that is still running, so there is one pending announcement at most.
void TurnDisplay::AnnounceTurnAfter(float seconds) {
    RestartRoutine(m_announcement, PlayTurnEndWait(seconds));
}

Routine TurnDisplay::PlayTurnEndWait(float seconds) {
    co_await WaitSeconds(seconds);
    AnnounceTurn();
}

void TurnDisplay::AnnounceTurn() {
    // A co-op player given their own turn keeps what they were shown on it: the score texts, the cascade preview and
    // the hint.
    const AnimatedState& view = GetAnimatedState();
    const State& state = GetState();
    if (view.GetIsSpectator() || !state.GetIsCoopMode() || !view.GetIsYourTurnAnimated() || state.GetIsPuzzleMode())
        PlayEndTurnAnimation();
    // Shown in either case, even when the turn animation above is left out. The count must have
    // been set before this point.
    SetTurnsRemainingText(m_currentTurnsRemaining, true);
}

void TurnDisplay::PlayEndTurnAnimation() {
    AnimatedState& view = GetAnimatedState();
    SendPuzzleEvent("OnTurnCompleteAnimPlay");
    TextManager::Instance().ClearCurrentTexts();
    GetHud().ResetCascadePreview();
    for (const auto& row : view.GetVisualizers())
        row->OnTurnCompleteAnimation();
    view.SetIsHintActive(false);
    SfxManager::Instance().SetTurnsElapsed(view.GetActionPlayer().GetTurnsElapsed());
}

void TurnDisplay::PlayPostEndTurnAnimation() {
    AnimatedState& view = GetAnimatedState();
    // The wait is still running, so the turn has not been announced. It is stopped first, or the
    // announcement would come a second time when the wait ran out.
    if (m_announcement.GetIsRunning()) {
        CancelAnnouncement();
        AnnounceTurn();
    }
    ShowNextChapter();
    const GamePlayer& player = view.GetAnimatedActivePlayer();
    if (player.m_playerEntry)
        view.ReinitializeCosmetics(*player.m_playerEntry);
    view.GetBoardGroup().GetFace().SetCharacter(player);
    view.UpdateCardLabels();
    GetHud().ResetCascadePreview();
    if (GetState().GetIsPuzzleMode())
        view.GetGameStateManager().m_scriptEvent.Emit("OnPostTurnAnimComplete");
    // The tutorial has its own script and gets the event apart from the puzzle's.
    if (ScriptMachine* tutorial = view.GetSingleplayerTutorial())
        tutorial->SendEvent("OnPostTurnAnimComplete");
}

// Looks the chapter up by the remaining turns, so that count must be up to date. When a chapter
// starts there, the shown score begins again at 0; otherwise nothing changes.
void TurnDisplay::ShowNextChapter() {
    const auto* challenge = GetAnimatedState().GetModeManager<ChallengeGameManager>();
    if (!challenge || !challenge->GetChapter(m_currentTurnsRemaining))
        return;
    GetHud().ShowDailyChapter(challenge->GetChapterIndex(m_currentTurnsRemaining));
    GetAnimatedState().GetTally().SetDisplayedScore(0);
}

void TurnDisplay::SendPuzzleEvent(std::string_view name) {
    if (GetState().GetIsPuzzleMode())
        GetAnimatedState().GetGameStateManager().m_scriptEvent.Emit(name);
}

} // namespace glyph
