/*
 * Shows, hides and labels the pieces around the board, mostly by setting flags on their animators
 * and switching child nodes. A ButtonBar's shown state lives in its animator's flag alone, so
 * there is no member to keep in step with it. The turn bar also consults the running game whenever
 * it is shown, and passes play settings on to its submit button. The turn count and the menu
 * button put themselves into the HUD area on Reset, at fixed places among its children.
 */
#include "ui/hud/TurnPieces.h"

#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/input/InputController.h"
#include "board/sound/SfxManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "rules/cards/State.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/InputScreen.h"
#include "ui/hud/RunningGame.h"
#include "ui/hud/SubmitTurnButton.h"

namespace glyph {
namespace {

constexpr std::string_view DISPLAY_KEY = "displayButtons";
constexpr std::string_view GLOW_KEY = "glow";
constexpr std::string_view TUTORIAL_KEY = "isTutorial";
// Its place among the HUD area's children, counted from the back, whatever else has been put there.
constexpr int HUD_AREA_PLACE = 2;

Animator& AnimatorOf(const Component& component) {
    return component.GetNode().Require<Animator>();
}

} // namespace

REGISTER_COMPONENT(TurnOptionsPiece);
REGISTER_COMPONENT(ReplayButtonsPiece);
REGISTER_COMPONENT(TurnsRemainingPiece);
REGISTER_COMPONENT(MenuButtonPiece);
REGISTER_COMPONENT(EndGameTextPiece);

void ButtonBar::SetDisplayState(bool display) {
    AnimatorOf(*this).SetBool(DISPLAY_KEY, display);
    // Touch follows the flag at once, not at the end of the slide, so a bar on its way out takes
    // no more presses.
    CanvasGroup::Of(GetNode()).m_isTouchable = display;
}

bool ButtonBar::GetDisplayState() const {
    return AnimatorOf(*this).GetBool(DISPLAY_KEY);
}

void TurnOptionsPiece::Describe(ComponentTable<TurnOptionsPiece>& table) {
    // Both are optional because the results' row uses this piece without them, so the setters
    // below test each handle before use.
    table.OptionalRef("undo", &TurnOptionsPiece::m_undoButton)
        .OptionalRef("submit", &TurnOptionsPiece::m_submitTurnButton)
        .Operation("PlayPurchaseAvailable", &TurnOptionsPiece::PlayPurchaseAvailable)
        .Operation("ForcePlayPurchaseAvailable", &TurnOptionsPiece::ForcePlayPurchaseAvailable);
}

void TurnOptionsPiece::Reset() {
    // This reaches the override of SetDisplayState with false, which leaves the undo button and
    // the layer order as they are.
    ButtonBar::Reset();
    SetPlayGlow(false);
    SetSubmitState(false);
}

void TurnOptionsPiece::SetDisplayState(bool display) {
    ButtonBar::SetDisplayState(display);
    if (const AnimatedState* view = FindRunningGame(); view && display) {
        // Outside zen mode undo is always offered. In zen mode it needs both cancelling to be
        // enabled and the action player to be in submit mode. This is worked out only as the bar
        // is shown; later changes must come through SetUndoActive.
        SetUndoActive(!view->GetIsZenMode() ||
                      (view->GetIsCancellingEnabled() && view->GetActionPlayer().GetIsInSubmitMode()));
        AnimatorOf(*this).SetBool(TUTORIAL_KEY,
                                  view->GetState().GetIsPuzzleMode() || view->GetIsInSingleplayerTutorial());
    }
    // Shown, it takes its place by its layer among what the HUD shows now.
    if (display)
        ScreenManager::Instance().SortElements();
}

void TurnOptionsPiece::SetUndoActive(bool isActive) {
    if (m_undoButton)
        m_undoButton->SetActive(isActive);
}

// Unlike SetUndoActive, this leaves the button's node active and only hands it a flag.
void TurnOptionsPiece::SetPlayActive(bool isActive) {
    if (m_submitTurnButton)
        m_submitTurnButton->SetOverrideInteractable(isActive);
}

void TurnOptionsPiece::SetSubmitState(bool submit) {
    if (m_submitTurnButton)
        m_submitTurnButton->SetSendOnClick(submit);
}

void TurnOptionsPiece::SetPlayGlow(bool glow) {
    // The glow flag is on the submit button's own animator, not on the bar's.
    if (m_submitTurnButton)
        AnimatorOf(*m_submitTurnButton).SetBool(GLOW_KEY, glow);
}

void TurnOptionsPiece::PlayInputBlocked() {
    AnimatorOf(*this).Restart("AttentionFlash");
}

void TurnOptionsPiece::PlayPurchaseAvailable() {
    // Silent unless SetPurchaseAvailable(true) came before. The forced form skips this test.
    if (m_playPurchaseAvailable)
        ForcePlayPurchaseAvailable();
}

void TurnOptionsPiece::ForcePlayPurchaseAvailable() {
    SfxManager::Instance().PlayExclamation();
}

void ReplayButtonsPiece::Describe(ComponentTable<ReplayButtonsPiece>& table) {
    table.Ref("speed", &ReplayButtonsPiece::m_speedText)
        .Ref("cancel", &ReplayButtonsPiece::m_cancelButton)
        .Ref("skip", &ReplayButtonsPiece::m_skipButton);
}

void ReplayButtonsPiece::Reset() {
    ButtonBar::Reset();
    SetCancelEnabled(true, false);
}

void ReplayButtonsPiece::SetCancelEnabled(bool cancelEnabled, bool isTutorial) {
    m_cancelButton->SetActive(cancelEnabled);
    // The two buttons never show together: (true, either) gives cancel, (false, false) gives skip,
    // and (false, true) gives neither.
    m_skipButton->SetActive(!cancelEnabled && !isTutorial);
}

void ReplayButtonsPiece::PlaySpeedupAnim() {
    AnimatorOf(*this).Restart("Text_TimeScale_Flash");
}

void ReplayButtonsPiece::OnUpdate() {
    // The cache starts empty, which differs from every number, so the first frame writes the text;
    // after that only a change does. A scale of 2 reads "2.0x".
    if (std::exchange(m_cachedTimeScale, Time::GetScale()) != Time::GetScale())
        m_speedText->SetText(fmt::format("{:.1f}x", Time::GetScale()));
}

void TurnsRemainingPiece::Describe(ComponentTable<TurnsRemainingPiece>& table) {
    table.Ref("turns", &TurnsRemainingPiece::m_text);
}

void TurnsRemainingPiece::Reset() {
    m_text->SetText("");
    // The parent comes first, since the index counts among that parent's children.
    GetNode().SetParent(ScreenManager::Instance().GetHudArea());
    GetNode().SetSiblingIndex(HUD_AREA_PLACE);
}

void TurnsRemainingPiece::SetTurnsRemaining(int turns) {
    m_text->SetText(fmt::format("{}<sprite=8>", turns));
}

void MenuButtonPiece::Describe(ComponentTable<MenuButtonPiece>& table) {
    table.Operation("OpenMenu", &MenuButtonPiece::OpenMenu);
}

void MenuButtonPiece::Reset() {
    SetGlowState(false);
    // First, so that the HUD area's later pieces lie over it.
    GetNode().SetParent(ScreenManager::Instance().GetHudArea(), true);
    GetNode().SetSiblingIndex(0);
}

void MenuButtonPiece::SetGlowState(bool glow) {
    AnimatorOf(*this).SetBool(GLOW_KEY, glow);
}

void MenuButtonPiece::OpenMenu() {
    // The same press opens or closes the menu, and the selected card is dropped either way.
    ScreenManager::Instance().ToggleMenu();
    if (InputController* input = InputScreen::GetInputController())
        input->DeselectCurrentCard();
}

void EndGameTextPiece::Describe(ComponentTable<EndGameTextPiece>& table) {
    // The end of the clip calls Reset, which hides the node until PlayAnimation is next called.
    table.Operation("OnAnimationComplete", &EndGameTextPiece::Reset);
}

void EndGameTextPiece::PlayAnimation() {
    // In front of the fade that comes with it.
    GetNode().SetParent(ScreenManager::Instance().GetNode());
    // Reset leaves the node inactive, so it is woken before its animator is told to play.
    GetNode().SetActive(true);
    AnimatorOf(*this).Restart("FadeAnimationUI");
    SfxManager::Instance().PlaySound(Sfx::END_SCREEN_CHALLENGE);
}

} // namespace glyph
