/*
 * Decides what the button that ends a turn says, when it can be pressed and what a press does.
 * Each late update gathers the view's mode, turns and flags into a SubmitSituation, whose
 * GetButtonState picks one state; the label, GetCanSelect and OnClick then work from that state
 * together with m_uploadOnSubmit. While actions animate, the state and label stand still and
 * OnClick ignores presses, so a press acts on what the button last said.
 */
#include "ui/hud/SubmitTurnButton.h"

#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/game/Rewinder.h"
#include "board/game/TimeManager.h"
#include "board/game/TurnDisplay.h"
#include "board/sound/SfxManager.h"
#include "core/Lists.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"
#include "ui/hud/InputScreen.h"
#include "ui/hud/RunningGame.h"
#include "ui/hud/TurnPieces.h"

namespace glyph {
namespace {

using enum SubmitButtonState;

// Or the best has not reached the server yet, and is to be sent again.
bool GetBeatsDailyBest(const State& state) {
    DailyProgress& daily = PlayerProgress::Instance().m_daily;
    const auto best = daily.GetBestScoringState(daily.GetSelectedChallenge());
    const auto unsent = daily.GetUnsent();
    // A tie is not enough: with a best of 500, a score of 500 counts only if an unsent result
    // belongs to the selected challenge.
    return !best || state.GetScore() > best->GetScore() ||
           (unsent && unsent->m_info->m_challengeID == daily.GetSelectedChallenge());
}

// The last chapter can be played again and again, so its end is sent and then taken back.
void SendAndKeepPlaying(AnimatedState& view) {
    constexpr int ENDING_ACTIONS = 2;
    State& state = view.GetState();
    view.GetTurnDisplay().SetIsUnwound(true);
    view.GetGameStateManager().EndTurnAndSendState();
    // Counted after sending, so whatever is on the list by then is included: 12 actions leave 10.
    // The state is unwound before the list is cut, while the actions it goes back over are still
    // there.
    const int kept = static_cast<int>(state.m_gameActions.size()) - ENDING_ACTIONS;
    state.UnwindToActionIndex(kept);
    RemoveAfter(state.m_gameActions, kept);
    view.GetTurnDisplay().SetIsUnwound(false);
}

} // namespace

SubmitButtonState SubmitSituation::GetButtonState() const {
    const SubmitButtonState plain = m_isLastTurn ? END_GAME : END_TURN;
    switch (m_gameMode) {
    case GameMode::ZEN:
        return plain;
    case GameMode::ADVENTURE_ZEN:
        return m_isInSubmitMode ? ADVENTURE_END_GAME : END_TURN;
    case GameMode::DAILY_ZEN:
        // On the last turn the challenge can end only in submit mode with no cards left to select;
        // until then the button uploads the chapter.
        if (m_isLastTurn)
            return m_isInSubmitMode && !m_canSelectCards ? DAILY_END_GAME : DAILY_UPLOAD_TURN;
        return m_isInSubmitMode ? DAILY_END_CHAPTER : END_TURN;
    default:
        // Online and in submit mode, the last turn gives END_GAME_UPLOAD and an earlier one
        // UPLOAD_TURN. Offline, the same turns give END_GAME and END_TURN.
        if (m_isPlayingOnline && m_isInSubmitMode)
            return m_isLastTurn ? END_GAME_UPLOAD : UPLOAD_TURN;
        return plain;
    }
}

REGISTER_COMPONENT(SubmitTurnButton);

bool SubmitTurnButton::GetIsLastTurn(const AnimatedState& view) {
    // The turn in hand is counted, so 1 left is the last, and 0 counts as last too.
    return view.GetTurnDisplay().GetCurrentTurnsRemaining() < 2;
}

bool SubmitTurnButton::GetWillSendOnClick() const {
    const AnimatedState* view = FindRunningGame();
    // The preview of the turn's end counts as well, so an online game can answer yes before
    // m_uploadOnSubmit is set.
    return m_uploadOnSubmit ||
           (view && view->GetIsPlayingOnline() && view->GetTurnDisplay().GetIsPreviewingEndOfTurn());
}

bool SubmitTurnButton::GetCanSelect() const {
    const AnimatedState* view = FindRunningGame();
    if (!view)
        return UIButton::GetCanSelect();
    if (!view->GetActionPlayer().GetIsInSubmitMode() && !view->GetCanSelectCards())
        return false;
    // With the turn options on display the base button's own test is passed over, and the state
    // decides.
    if (m_turnOptionsPiece && m_turnOptionsPiece->GetDisplayState()) {
        // Leaving an adventure level needs every required star, in step with the label, which asks
        // for stars until none are missing.
        if (m_submitButtonState == ADVENTURE_END_GAME)
            return GetIsEnabled() && view->GetRequiredStars() <= 0;
        return m_submitButtonState == DAILY_END_GAME || m_overrideInteractable;
    }
    // A preview has to have something to play: matches on the board, and no card still selected.
    if (view->GetIsPreview())
        return view->GetCanSelectCards() && !InputScreen::GetHasCardSelected() && view->GetHasCurrentMatches();
    return UIButton::GetCanSelect();
}

void SubmitTurnButton::OnEnable() {
    m_text = GetNode().GetComponentInChildren<Label>();
    // Null when the button stands outside a TurnOptionsPiece, which is why GetCanSelect tests it.
    m_turnOptionsPiece = GetNode().GetComponentInParent<TurnOptionsPiece>();
    m_overrideInteractable = true;
    SetInteractable(true);
}

void SubmitTurnButton::OnLateUpdate() {
    const AnimatedState* view = FindRunningGame();
    if (!view)
        return;
    if (!view->GetActionPlayer().GetIsAnimating()) {
        UpdateState(*view);
        m_text->SetText(GetLabel(*view));
    }
    // Outside the test above, so the button can still be switched off or on while actions animate.
    SetInteractable(GetCanSelect());
}

void SubmitTurnButton::UpdateState(const AnimatedState& view) {
    const SubmitSituation situation{view.GetCurrentGameMode(), GetIsLastTurn(view),
                                    view.GetActionPlayer().GetIsInSubmitMode(), view.GetIsPlayingOnline(),
                                    view.GetCanSelectCards()};
    m_submitButtonState = situation.GetButtonState();
    // The two daily states leave m_uploadOnSubmit as it was, so its earlier value still chooses
    // the label for DAILY_END_GAME.
    if (m_submitButtonState != DAILY_END_GAME && m_submitButtonState != DAILY_UPLOAD_TURN)
        m_uploadOnSubmit = m_submitButtonState == UPLOAD_TURN || m_submitButtonState == END_GAME_UPLOAD;
}

std::string SubmitTurnButton::GetLabel(const AnimatedState& view) const {
    switch (m_submitButtonState) {
    case UPLOAD_TURN:
        return "Send Turn";
    case END_GAME:
        return "Play Final Turn";
    case END_GAME_UPLOAD:
        return "End Game";
    case ADVENTURE_END_GAME:
        return view.GetRequiredStars() > 0 ? fmt::format("Earn {}<sprite=2>more", view.GetRequiredStars())
                                           : "Exit Level";
    case DAILY_END_GAME:
        return m_uploadOnSubmit ? "Submit Best Score to Leaderboards" : "End Daily Challenge";
    case DAILY_END_CHAPTER:
        return "End Chapter";
    // END_TURN and DAILY_UPLOAD_TURN both read this way, so a daily upload looks like an ordinary
    // turn.
    default:
        return "Play";
    }
}

void SubmitTurnButton::OnClick() {
    AnimatedState* view = FindRunningGame();
    // Tested again here, since these conditions are not all covered by GetCanSelect.
    if (!view || !view->GetInputController() || InputScreen::GetHasCardSelected() ||
        view->GetActionPlayer().GetIsAnimating())
        return;

    const GameMode gameMode = view->GetCurrentGameMode();
    if (!GetIsPuzzleMode(gameMode))
        TimeManager::Instance().SetAsPreferredTime();
    SfxManager::Instance().PlaySound(Sfx::END_TURN);
    // A turn that is being sent again has ended already, so another submit would be played as the partner's.
    if (!GetIsCoopMode(gameMode) || !view->GetTurnDisplay().GetIsUnwound())
        view->GetState().DoSubmitTurnAction();

    GameStateManager& manager = view->GetGameStateManager();
    if (m_submitButtonState == DAILY_UPLOAD_TURN && GetBeatsDailyBest(view->GetState())) {
        SendAndKeepPlaying(*view);
    } else if (m_submitButtonState == DAILY_END_GAME) {
        // The action in progress is cancelled before listeners hear that the game has finished.
        view->GetRewinder().CancelCurrentAction();
        manager.m_gameFinished.Emit(GameEnding::DAILY_CHALLENGE);
    }

    // DAILY_END_GAME is kept out even when m_uploadOnSubmit is set, as its ending was announced
    // through m_gameFinished above. Whatever is not sent here is played out on the board instead.
    if (m_uploadOnSubmit && m_submitButtonState != DAILY_END_GAME)
        manager.EndTurnAndSendState();
    else
        view->GetActionPlayer().AnimateGameActions();
}

} // namespace glyph
