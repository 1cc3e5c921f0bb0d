/*
 * Fits the pause menu and the game's information panel to the game on the board each time they
 * gain focus. PauseScreen chooses which buttons to show from the game and the player's progress.
 * GameInfoScreen fills in the players, mode and tally, then watches pointer presses and puts
 * itself away when one lands outside its panel.
 */
#include "ui/hud/PauseScreen.h"

#include "board/game/AnimatedState.h"
#include "board/game/BoardHud.h"
#include "core/Numbers.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"
#include "ui/hud/RunningGame.h"
#include "ui/widgets/PlayerDisplay.h"

namespace glyph {

REGISTER_COMPONENT(PauseScreen);
REGISTER_COMPONENT(BackConfirmationScreen);
REGISTER_COMPONENT(GameInfoScreen);

void PauseScreen::Describe(ComponentTable<PauseScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("bin", &PauseScreen::m_binButton)
        .Ref("dictionary", &PauseScreen::m_dictionaryButton)
        .Ref("suggest", &PauseScreen::m_wordSuggestionButton);
}

void PauseScreen::OnFocus() {
    UIScreen::OnFocus();
    const PlayerProgress& progress = PlayerProgress::Instance();
    const AnimatedState* view = FindRunningGame();
    // Hidden only in a running co-op game; with no game on the board the bin stays visible.
    m_binButton->SetActive(!view || !view->GetState().GetIsCoopMode());
    m_dictionaryButton->SetActive(progress.m_wallet.GetUpgradeLevel(UpgradeType::DICTIONARY) > 0);
    m_wordSuggestionButton->SetActive(progress.m_consent.GetAbleToConsent());
}

void PauseScreen::SetBinGlow(bool glow) {
    m_binButton->Require<Animator>().SetBool("glow", glow);
}

void PauseScreen::SetBinInteractable(bool isInteractable) {
    CanvasGroup::Of(*m_binButton).m_isInteractable = isInteractable;
}

void GameInfoScreen::Describe(ComponentTable<GameInfoScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("panel", &GameInfoScreen::m_panel)
        .Ref("mode", &GameInfoScreen::m_modeText)
        .Ref("summary", &GameInfoScreen::m_summaryText)
        .Ref("you", &GameInfoScreen::m_yourDisplay)
        .Ref("partner", &GameInfoScreen::m_otherPlayerDisplay);
}

void GameInfoScreen::OnFocus() {
    UIScreen::OnFocus();
    // Reset here because the flag may still be set from an earlier showing, and the press that
    // opens the panel would then count as one beside it.
    m_isWatchingPresses = false;
    Initialize();
}

// It lies under the HUD, so a press anywhere but on the panel puts it away first: the HUD's buttons then act in sight,
// and the shade keeps the board from the press.
void GameInfoScreen::OnUpdate() {
    if (!GetIsShowing() || !m_isWatchingPresses)
        return;
    for (const PointerChange& change : Input::GetPointerChanges()) {
        // Only presses going down count, and the first one outside the panel ends the search. A
        // finger lifted outside after pressing inside does nothing.
        if (change.m_phase == PointerPhase::DOWN && !m_panel->GetWorldBounds().Contains(change.m_position))
            return OnLoseFocus();
    }
}

void GameInfoScreen::OnEndOfFrame() {
    // Runs after the frame's presses have been looked at: a panel opened in one frame starts
    // watching in the next, and a hidden one stops.
    m_isWatchingPresses = GetIsShowing();
}

void GameInfoScreen::SetOpaque(bool isOpaque) {
    GetAnimator()->SetBool("Opaque", isOpaque);
}

void GameInfoScreen::Initialize() {
    SetOpaque(true);
    // Done before the search for a game, so the player's own entry is filled in even without one.
    // The partner, mode and summary then keep what they last held.
    m_yourDisplay->Initialize(PlayerProgress::Instance().m_profile.GetPlayerEntry(), true);
    AnimatedState* view = FindRunningGame();
    if (!view)
        return;
    // The HUD lies over the panel, and an open tab would cover it.
    view->GetHud().DismissTabs();

    const PlayerEntry* partner = FindPartner(*view);
    // Switched both ways, since the same panel may show a solo game after a co-op one.
    m_otherPlayerDisplay->GetNode().SetActive(partner != nullptr);
    if (partner)
        m_otherPlayerDisplay->Initialize(*partner);

    const std::string_view mode = GetModeName(view->GetCurrentGameMode(), true);
    // Some modes may have no name, and the label would otherwise be blank.
    m_modeText->SetText(mode.empty() ? "This Game" : mode);
    m_summaryText->SetText(fmt::format("Score <style=HL>{}</style>    Words <style=HL>{}</style>",
                                       FormatNumber(view->GetTally().GetDisplayedScore()),
                                       view->GetTally().GetSpelledWords().size()));
}

} // namespace glyph
