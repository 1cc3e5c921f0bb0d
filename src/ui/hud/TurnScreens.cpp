/*
 * Fills in and runs the messages shown around a turn. NewTurnScreen sets its labels once in
 * Initialize and leaves the timing to its clip, which calls back by registered names to sound the
 * change of count and to take the screen down. LastTurnReplayScreen ties the replay to its own
 * departure: Disable starts it, and OnReplayComplete greets the player and turns input on. The
 * running game is looked up whenever it is needed, and may be absent.
 */
#include "ui/hud/TurnScreens.h"

#include "board/game/AnimatedState.h"
#include "board/game/Rewinder.h"
#include "board/game/TurnDisplay.h"
#include "board/sound/SfxManager.h"
#include "core/Log.h"
#include "core/TextFunctions.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "progress/PlayerProgress.h"
#include "ui/hud/InputScreen.h"
#include "ui/hud/RunningGame.h"
#include "ui/widgets/OptionalLabel.h"

namespace glyph {
namespace {

constexpr std::string_view START_TURN_ANIM = "StartTurnAnim";

// Fit for a label. Empty when there is no partner, or no name.
std::string GetPartnerName(const AnimatedState& view) {
    // Players choose their own names, so markup in one is escaped lest it change how the label
    // draws.
    const PlayerEntry* partner = FindPartner(view);
    return partner && !GetIsBlank(partner->GetDisplayName()) ? EscapeMarkup(partner->GetDisplayName()) : "";
}

// With 1 turn remaining a co-op game says "Final Turn" and any other says nothing; with 0 both say
// "Final Turn". With 2 in co-op, on the turn of a partner named Sam, it is "Sam's turn".
std::string GetSubtitle(const AnimatedState* view, int turnsRemaining) {
    const bool isCoop = view && GetIsCoopMode(view->GetCurrentGameMode());
    if (turnsRemaining == 0 || (isCoop && turnsRemaining == 1))
        return "Final Turn";
    // Past this line view cannot be null, since isCoop is true only when there is one.
    if (!isCoop)
        return "";
    if (view->GetIsYourTurnAnimated())
        return "Your Turn";
    const std::string name = GetPartnerName(*view);
    return (name.empty() ? "Auto-Match Player" : name) + "'s turn";
}

} // namespace

REGISTER_COMPONENT(NewTurnScreen);
REGISTER_COMPONENT(LastTurnReplayScreen);
REGISTER_COMPONENT(TurnSentScreen);

void NewTurnScreen::Describe(ComponentTable<NewTurnScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("current", &NewTurnScreen::m_currentTurnText)
        .Ref("next", &NewTurnScreen::m_nextTurnText)
        .Ref("caption", &NewTurnScreen::m_turnsRemainingText)
        .Ref("subtitle", &NewTurnScreen::m_subtitleText)
        .Operation("PlayTurnUpdateSound", &NewTurnScreen::PlayTurnUpdateSound)
        .Operation("StartTurnAnimFastOut", &NewTurnScreen::StartTurnAnimFastOut);
}

void NewTurnScreen::Initialize(int turnsRemaining) {
    // The banner counts down by one: with 4 turns remaining, the current label reads 5 and the
    // next reads 4. The caption's singular goes by the new count.
    m_currentTurnText->SetText(std::to_string(turnsRemaining + 1));
    m_nextTurnText->SetText(std::to_string(turnsRemaining));
    m_turnsRemainingText->SetText(turnsRemaining == 1 ? "Turn Remaining" : "Turns Remaining");
    const std::string subtitle = GetSubtitle(FindRunningGame(), turnsRemaining);
    SetOptionalText(*m_subtitleText, subtitle);
}

// It stops with the game, but does not hurry with it.
void NewTurnScreen::OnUpdate() {
    // The speed is only ever 1 or 0: at a time scale of 3 the banner still plays at 1, and at 0 it
    // freezes. A screen being dismissed plays on regardless, so a pause does not hold up its exit.
    GetAnimator()->SetSpeed(Time::GetScale() > 0 || GetIsDismissing() ? 1 : 0);
}

void NewTurnScreen::PlayFocusAnim() {
    SfxManager::Instance().PlaySound(Sfx::TURNS_REMAINING);
    GetAnimator()->Restart("StartTurnAnimFast");
}

void NewTurnScreen::PlayTurnUpdateSound() {
    SfxManager::Instance().PlaySound(Sfx::TURNS_REMAINING_UPDATE);
}

void NewTurnScreen::StartTurnAnimFastOut() {
    Log::Info("StartTurnAnimFastOut called");
    ForceDisable();
}

void NewTurnScreen::ForceDisable() {
    // A call on a screen that is already inactive stops here, so the base does not take it down a
    // second time.
    if (!GetNode().GetIsActiveInHierarchy())
        return;
    Log::Info("ForceDisable called");
    UIScreen::ForceDisable();
}

void LastTurnReplayScreen::Describe(ComponentTable<LastTurnReplayScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("partner", &LastTurnReplayScreen::m_userNameText)
        .Ref("turns", &LastTurnReplayScreen::m_turnsText)
        .Operation("OnReplayComplete", &LastTurnReplayScreen::OnReplayComplete)
        .Operation("PlayStartTurnAnim", &LastTurnReplayScreen::PlayStartTurnAnim);
}

void LastTurnReplayScreen::OnFocus() {
    const AnimatedState* view = FindRunningGame();
    if (!view)
        return;
    const std::string name = GetPartnerName(*view);
    SetOptionalText(*m_userNameText, name);
    // The count the board shows, from before the partner's turn that is about to be replayed.
    const int turns = view->GetTurnDisplay().GetCurrentTurnsRemaining();
    // Both 1 and 0 read as the final turn, so the plural is right for each count that is shown as
    // a number.
    m_turnsText->SetText(turns < 2 ? "Final Turn" : fmt::format("{} Turns Remaining ", turns));
    // Called last, so that whatever focus starts finds the labels already filled.
    UIScreen::OnFocus();
}

void LastTurnReplayScreen::Disable() {
    // Only a dismissal starts the replay. Disabled in any other way, or with no game running, the
    // screen just goes.
    if (const AnimatedState* view = FindRunningGame(); view && GetIsDismissing())
        view->GetRewinder().PlayLastTurn();
    UIScreen::Disable();
}

// The partner's turn has been shown: the player's own begins.
void LastTurnReplayScreen::OnReplayComplete() {
    PlayStartTurnAnim();
    InputScreen::SetInputEnabled(true);
}

void LastTurnReplayScreen::PlayStartTurnAnim() {
    GetAnimator()->Restart(START_TURN_ANIM);
}

void TurnSentScreen::Describe(ComponentTable<TurnSentScreen>& table) {
    table.Inherit<UIScreen>().Ref("highlights", &TurnSentScreen::m_highlightButton);
}

void TurnSentScreen::OnFocus() {
    UIScreen::OnFocus();
    // Read at each focus, so an upgrade gained since the last showing counts. Level 0 hides the
    // button.
    m_highlightButton->SetActive(PlayerProgress::Instance().m_wallet.GetUpgradeLevel(UpgradeType::HIGHLIGHTS) > 0);
}

} // namespace glyph
