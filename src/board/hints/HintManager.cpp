/*
 * Turns presses of the hint button into offers in the speech bubble, and a paid hint into a list
 * of words in the HUD. Offer hands the bubble a callback that ends in OnAdComplete, which plays
 * the hint as a game action or shows the failure. The words themselves come from a routine that
 * waits for a search. m_startedLoadingWords links payment and search: it goes up when a hint is
 * granted or a search for a new list starts, and down when the search ends. Until Initialize has
 * run, a press does nothing.
 */
#include "board/hints/HintManager.h"

#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/groups/CardGroupFace.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/hints/CardGroupSpeechBubble.h"
#include "board/sound/SfxManager.h"
#include "core/Log.h"
#include "engine/scene/ComponentTable.h"
#include "progress/PlayerProgress.h"
#include "rules/actions/HintActions.h"
#include "rules/cards/State.h"
#include "rules/solvers/AutoSolver.h"

namespace glyph {

REGISTER_COMPONENT(HintManager);

void HintManager::OnCreate() {
    // Set on creation, so a replacement has to be put in after that.
    m_searchWords = &AutoSolver::GetPossibleWordsAsync;
}

void HintManager::Initialize(AnimatedState& animatedState) {
    m_animatedState = animatedState;
    // A search begun for the last game must not hand its words to this one.
    m_search.Stop();
    m_startedLoadingWords = false;
    // A puzzle teaches its own words.
    if (animatedState.GetState().GetIsPuzzleMode())
        GetBubble().SetHintButtonActive(false, false);
}

CardGroupSpeechBubble& HintManager::GetBubble() const {
    return m_animatedState->GetBoardGroup().GetSpeechBubble();
}

void HintManager::OnButtonPressed() {
    if (!m_animatedState || m_animatedState->GetState().GetIsPuzzleMode() || m_animatedState->GetIsPreview())
        return;
    const AnimatedState& view = *m_animatedState;
    // Comes before the choices below, so the honk sounds even if the press then changes nothing.
    if (view.GetBoardGroup().GetFace().GetCharacterType() == CharacterType::SIMPLE)
        SfxManager::Instance().PlaySound(Sfx::SIMPLE_HONK);
    // With shuffle letters left, a press works the bubble rather than the list, even after the
    // hint is bought.
    if (view.GetIsHintActive() && view.GetAnimatedUpgradeData().m_shuffleLetters <= 0)
        return ToggleWordsList();

    // Tested before GetIsShowing, which counts HINT_FULL as showing too. With one shuffle letter
    // left, a first press goes from HINT_FULL to HINT_BASIC, and a second to HIDDEN.
    if (GetDisplayState() == SpeechDisplayState::HINT_FULL) {
        Offer(SpeechDisplayState::HINT_BASIC);
    } else if (GetIsShowing()) {
        GetBubble().SetDisplayState(SpeechDisplayState::HIDDEN);
    } else if (!view.GetState().GetIsAdventureMode()) {
        Offer(SpeechDisplayState::HINT_BASIC);
        view.GetHud().DismissTabs();
    }
}

void HintManager::Offer(SpeechDisplayState state) {
    // An advert can end after this object is gone, so the callback holds a handle and checks it.
    GetBubble().SetDisplayState(state, [self = Handle(*this)](bool success) {
        if (self)
            self->OnAdComplete(success);
    });
}

void HintManager::GetHint(SpeechDisplayState speechDisplayState, OnRequestSuccess callback) {
    if (!m_animatedState || !callback)
        return;
    BoardHud& hud = m_animatedState->GetHud();
    // A free or stocked hint is answered at once. Otherwise only HINT_FULL can lead to an advert,
    // and if none is asked for, the callback is dropped uncalled.
    if (m_tutorialOverride || m_animatedState->GetHintsRemaining() > 0)
        callback(true);
    else if (speechDisplayState == SpeechDisplayState::HINT_FULL && !m_startedLoadingWords && !hud.GetIsShowingAdvert())
        hud.ShowAdvert(AD_SOURCE_NAME, std::move(callback));
}

void HintManager::OnAdComplete(bool success) {
    if (!m_animatedState)
        return;
    // The failure bubble gets the same callback, so another try ends up here again.
    if (!success)
        return Offer(SpeechDisplayState::AD_FAILED);
    // Paid for: from now until the list shows, no second advert is offered for it.
    m_startedLoadingWords = true;
    m_animatedState->GetGameStateManager().GetProgress().m_analytics.SendDesignEvent("Game:HintsButton:HintUsed");
    m_animatedState->Play(FullHintActionData().CreateAction());
    GetBubble().SetDisplayState(SpeechDisplayState::HINT_FULL);
}

void HintManager::LoadWords() {
    RestartRoutine(m_search, SearchWords(true));
}

void HintManager::ForceRefreshWordList() {
    // A list still on its way is searched for afresh and will open; one already in the HUD is only
    // refilled. With neither, there is nothing to refresh.
    if (m_startedLoadingWords || m_animatedState->GetHud().GetHasPotentialWords())
        RestartRoutine(m_search, SearchWords(m_startedLoadingWords));
}

Routine HintManager::SearchWords(bool opensList) {
    m_startedLoadingWords = opensList;
    try {
        const Future<std::vector<Word>> search = m_searchWords(m_animatedState->GetState());
        const std::vector<Word> words = co_await search;
        // The turn may have ended meanwhile.
        if (m_animatedState && m_animatedState->GetIsHintActive()) {
            if (opensList)
                m_animatedState->GetHud().ShowPotentialWords(words);
            else
                m_animatedState->GetHud().RefillPotentialWords(words);
        }
    } catch (const std::exception& error) {
        // A failure ends here with no list and the flag down, which lets ToggleWordsList start
        // another search.
        Log::Error("The search for possible words failed: {}", error.what());
    }
    // Reached after success and failure alike. Left up, the flag would block ToggleWordsList and
    // further adverts.
    m_startedLoadingWords = false;
}

// A hint that has been paid for and has no list, as after a failed search, is looked for again.
void HintManager::ToggleWordsList() {
    if (m_startedLoadingWords || !m_animatedState)
        return;
    if (m_animatedState->GetHud().GetHasPotentialWords())
        m_animatedState->GetHud().TogglePotentialWords();
    else if (m_animatedState->GetIsHintActive() && m_animatedState->GetCanSelectCards())
        LoadWords();
}

void HintManager::SetTutorialOverride(bool tutorialOverride, SpeechDisplayState hintType) {
    m_tutorialOverride = tutorialOverride;
    m_hintTutorialOverride = hintType;
    if (!m_animatedState)
        return;
    m_animatedState->GetBoardGroup().GetGroup().SetCanSelectOverride(!tutorialOverride);
    // Any type but HINT_BASIC, even HIDDEN, leaves the hint button on.
    const bool isHintActive = hintType != SpeechDisplayState::HINT_BASIC;
    // The text is offset if either button needs the room: HINT_BASIC with 2 shuffle letters turns
    // the hint button off and still offsets the text.
    GetBubble().SetHintButtonActive(isHintActive,
                                    isHintActive || m_animatedState->GetAnimatedUpgradeData().m_shuffleLetters > 0);
}

SpeechDisplayState HintManager::GetOverridingHintState() const {
    return m_tutorialOverride ? m_hintTutorialOverride : SpeechDisplayState::HIDDEN;
}

bool HintManager::GetCanGetHint() const {
    // Comes first, so a tutorial can give a hint while the picking of cards is off.
    if (m_tutorialOverride)
        return true;
    const AnimatedState* view = m_animatedState;
    return view && view->GetCanSelectCards() && !view->GetIsHintActive() && !view->GetState().GetIsPuzzleMode();
}

SpeechDisplayState HintManager::GetDisplayState() const {
    return m_animatedState ? GetBubble().GetDisplayState() : SpeechDisplayState::HIDDEN;
}

} // namespace glyph
