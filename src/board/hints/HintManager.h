// A game's hints: the one word that the creature offers for nothing, and the full list that costs a hint or an advert.
#pragma once

#include "board/game/BoardHud.h"
#include "board/hints/SpeechDisplayState.h"
#include "core/Future.h"
#include "engine/scene/MonoSingleton.h"

namespace glyph {

class CardGroupSpeechBubble;
class State;

class HintManager : public MonoSingleton<HintManager> {
public:
    // Made on first use, as it may be.
    bool SendSingletonDidNotExistError() const override { return false; }

    static constexpr std::string_view AD_SOURCE_NAME = "Hint";

    void Initialize(AnimatedState& animatedState);

    // For the HUD's hint button and the creature's face.
    void OnButtonPressed();
    // The callback is told whether the hint has been paid for.
    void GetHint(SpeechDisplayState speechDisplayState, OnRequestSuccess callback);
    // Grants the full hint, or offers to try again.
    void OnAdComplete(bool success);

    // Both search on a worker, and hand the result to the HUD.
    void LoadWords();
    void ForceRefreshWordList();
    void ToggleWordsList();

    // While a tutorial has taken over, hints are free and the board's cards cannot be picked.
    void SetTutorialOverride(bool tutorialOverride, SpeechDisplayState hintType);
    bool GetIsInTutorialOverride() const { return m_tutorialOverride; }
    SpeechDisplayState GetOverridingHintState() const;
    bool GetDisplayParticles() const { return GetOverridingHintState() == SpeechDisplayState::HINT_FULL; }

    bool GetCanGetHint() const;
    // Of the board's speech bubble.
    SpeechDisplayState GetDisplayState() const;
    bool GetIsShowing() const { return GetDisplayState() != SpeechDisplayState::HIDDEN; }

    // The word finder, unless another is put here.
    std::function<Future<std::vector<Word>>(const State&)> m_searchWords;

private:
    void OnCreate() override;

    CardGroupSpeechBubble& GetBubble() const;
    void Offer(SpeechDisplayState state);
    Routine SearchWords(bool opensList);

    Handle<AnimatedState> m_animatedState;
    RoutineHandle m_search;
    // A full hint has been granted, and its list is not there yet.
    bool m_startedLoadingWords = false;
    bool m_tutorialOverride = false;
    SpeechDisplayState m_hintTutorialOverride = SpeechDisplayState::HIDDEN;
};

} // namespace glyph
