// The interface around a game, as the board sees it: it loads the pieces that the game and the player's upgrades call
// for, and passes the board's news on to them. One serves every game of a run; a preview has none.
#pragma once

#include "board/game/BoardHud.h"
#include "engine/scene/Handle.h"

namespace glyph {

class CascadePreviewPiece;
class DictionaryScreen;
class HighlightTab;
class HudScreen;
class MenuButtonPiece;
class ObjectiveModePiece;
class ObjectivesPiece;
class ReplayButtonsPiece;
class SwapLettersPiece;
class TurnOptionsPiece;
class TurnsRemainingPiece;

// A concrete implementation of the board's interface, so board code can call it as a BoardHud
// without including any of the pieces named above. A new call from the board has to be declared in
// BoardHud first, or the override here will not compile.
class GameHud final : public BoardHud {
public:
    void Load(AnimatedState& view) override;
    void OnLoadComplete(AnimatedState& view) override;
    void Cleanup() override;
    void ChooseGameMode(std::function<void(GameMode)> onChosen) override;
    void ShowLastTurnReplay(AnimatedState& view, bool hideOtherScreens) override;
    bool GetIsShowingTurnSent() const override;

    void SetTurnOptionsShown(bool isShown) override;
    bool GetAreTurnOptionsShown() const override;
    void SetPlayActive(bool isActive) override;
    void PlayInputBlocked() override;
    void SetReplayButtonsShown(bool isShown) override;
    void SetCancelEnabled(bool isEnabled, bool isTutorial) override;
    void PlaySpeedupAnim() override;
    void SetTurnsRemaining(int turns, bool announce) override;

    void OnMatchesStart() override;
    // GameInfoScreen calls DismissTabs on the view's HUD as it gains focus, because an open tab
    // would cover its panel. In HudScreen the method of this name plays the closing animation,
    // while HideAllTabs hides the tabs without moving the drawer.
    void DismissTabs() override;
    void HideAllTabs() override;
    // HudScreen answers the same question from its animator: true in the open state alone, so a
    // drawer that is still closing does not count as displayed.
    bool GetIsDisplayingTabs() const override;
    // As HudScreen works it out, a share from 0 to 1 of the screen's height: a HUD 120 high on a
    // screen of 1920 gives 0.0625.
    float GetHudHeightShare() const override;
    void ForceRefreshSwapOptions() override;

    void AddWord(const Word& word) override;
    // The text is borrowed for the length of the call. An implementation that keeps it must copy
    // it, and the same holds for the spans of words below.
    void RemoveWord(std::string_view text) override;
    void ShowPotentialWords(std::span<const Word> words) override;
    bool GetHasPotentialWords() const override;
    void RefillPotentialWords(std::span<const Word> words) override;
    void TogglePotentialWords() override;
    void FindWords() override;
    bool GetIsShowingAdvert() const override;
    void ShowAdvert(std::string_view placement, OnRequestSuccess onComplete) override;

    void UpdateCascadePreview(const StateWord& row, int startColourIndex, bool forceRefresh) override;
    void SetCascadeDisplay(int cascadeCount, bool isShown) override;
    void SetCascadeSkipAnimation(bool skip) override;
    void ClearCascadePreview() override;
    void ResetCascadePreview() override;

    bool GetHasRareLetterMission() const override;
    RoutineHandle UpdateMissions() override;
    void SaveCurrentMissions() override;

    void UpdateObjectiveStats(const MatchesContainer& matches) override;
    void SetChallengeScores(int64_t score, int64_t cascades, int64_t bestWordScore) override;
    void ShowDailyChapter(int chapterIndex) override;
    int GetRequiredStars() const override;
    // Empty is an answer of its own, distinct from a progress of no stars, so callers must test it
    // before reading.
    std::optional<ChallengeProgress> GetObjectiveStars() const override;
    void DismissChallengeProgress() override;

    Handle<Node> GetTutorialTarget(HudTarget target) const override;
    void SetSwapTutorial(ScriptMachine& script) override;

    void ShowEndGameText() override;
    void SetIsFaded(bool isFaded) override;
    void FadeOut() override;

private:
    // All are empty between games, and some in a game that does not have them.
    struct Parts {
        // Tabs do not need this handle to join the drawer: HudTab::OnLoaded asks ScreenManager for
        // the HudScreen itself.
        Handle<HudScreen> m_hudScreen;
        Handle<DictionaryScreen> m_dictionaryScreen;
        Handle<TurnOptionsPiece> m_turnOptions;
        Handle<ReplayButtonsPiece> m_replayButtons;
        Handle<TurnsRemainingPiece> m_turnsRemaining;
        Handle<MenuButtonPiece> m_menuButton;
        Handle<ObjectivesPiece> m_missions;
        Handle<SwapLettersPiece> m_swapLetters;
        Handle<CascadePreviewPiece> m_cascadePreview;
        Handle<HighlightTab> m_highlights;
        Handle<ObjectiveModePiece> m_objectives;
    };

    // Not part of BoardHud, so the board cannot ask for it directly.
    void RemovePotentialWords();

    Parts m_parts;
};

} // namespace glyph
