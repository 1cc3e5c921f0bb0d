/*
 * Forwards presses of the HUD's small buttons to the running game, which is looked up afresh for
 * each press or frame, so that no button keeps a pointer to a game that may end. What the buttons
 * show is polled in the late updates, so the game need not tell them of a change. ToggleHudButton
 * stands apart: it asks nothing of the game and keeps its own record of whether its part of the
 * HUD is out and whether a clip is still moving it.
 */
#include "ui/hud/TurnButtons.h"

#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/game/Rewinder.h"
#include "board/game/TimeManager.h"
#include "board/hints/HintManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Icon.h"
#include "engine/text/Label.h"
#include "ui/hud/RunningGame.h"

namespace glyph {
namespace {

bool GetCanAskForHint(const HintManager& hints, const AnimatedState& view) {
    // Tested first, so a tutorial's override allows the press even in an adventure, which the next
    // test refuses.
    if (hints.GetIsInTutorialOverride())
        return true;
    return !GetIsAdventureMode(view.GetCurrentGameMode()) && (view.GetIsHintActive() || hints.GetCanGetHint());
}

} // namespace

REGISTER_COMPONENT(UndoButton);
REGISTER_COMPONENT(FastforwardButton);
REGISTER_COMPONENT(SkipButton);
REGISTER_COMPONENT(BinButton);
REGISTER_COMPONENT(HintsButton);
REGISTER_COMPONENT(PauseButton);
REGISTER_COMPONENT(ToggleHudButton);

void UndoButton::OnClick() {
    if (const AnimatedState* view = FindRunningGame())
        view->GetRewinder().CancelCurrentAction();
}

void FastforwardButton::OnClick() {
    if (GameStateManager* manager = GameStateManager::Find())
        manager->FastForward(true, true);
}

void SkipButton::OnClick() {
    if (GameStateManager* manager = GameStateManager::Find())
        manager->SkipAnimatedState();
}

void BinButton::OnClick() {
    if (GameStateManager* manager = GameStateManager::Find()) {
        // The time scale belongs to a shared manager, not to the game, so it is put back here
        // rather than left to go with the game.
        TimeManager::Instance().ResetTimeScale();
        manager->AbandonGame();
    }
}

void BinButton::OnLateUpdate() {
    if (const GameStateManager* manager = GameStateManager::Find())
        SetInteractable(manager->GetIsGameLoaded());
}

void HintsButton::OnClick() {
    if (HintManager* hints = HintManager::Find())
        hints->OnButtonPressed();
}

void HintsButton::OnLateUpdate() {
    const HintManager* hints = HintManager::Find();
    const AnimatedState* view = FindRunningGame();
    const bool canAsk = hints && view && GetCanAskForHint(*hints, *view);
    SetInteractable(canAsk);
    // Greyed only while a game could answer it.
    GetNode().Require<Animator>().SetBool("disabled", hints && view && !canAsk);
    // Lit while a hint shows, a tutorial's own included.
    if (hints)
        GetNode().Require<Animator>().SetBool("glowActive", hints->GetIsShowing());
}

void PauseButton::Describe(ComponentTable<PauseButton>& table) {
    table.Ref("pauseIcon", &PauseButton::m_icon).Ref("pauseLabel", &PauseButton::m_buttonLabel);
}

void PauseButton::OnClick() {
    if (GameStateManager* manager = GameStateManager::Find())
        manager->TogglePause();
}

void PauseButton::OnLateUpdate() {
    // Exists guards Instance. With no game the button reads "Pause".
    const bool isPaused = GameStateManager::Exists() && GameStateManager::Instance().GetIsPaused();
    m_icon->SetIcon(isPaused ? "play_arrow" : "pause");
    m_buttonLabel->SetText(isPaused ? "Unpause" : "Pause");
}

void ToggleHudButton::Describe(ComponentTable<ToggleHudButton>& table) {
    table.Operation("OnAnimationComplete", &ToggleHudButton::OnAnimationComplete);
}

void ToggleHudButton::OnPointerClick(const PointerEvent&) {
    // Raises the flag and reads its old value in one step, so a press during a clip leaves
    // m_displaying alone. Only OnAnimationComplete lowers it again, so both clips must call that
    // or later presses are ignored.
    if (std::exchange(m_animating, true))
        return;
    m_displaying = !m_displaying;
    GetNode().Require<Animator>().Restart(m_displaying ? "HUD_AnimIn" : "HUD_AnimOut");
}

} // namespace glyph
