// The adventure as a stack of books to climb, and the page where a new one is started.
#pragma once

#include "rules/records/AdventureModeData.h"
#include "ui/framework/TabScreen.h"

namespace glyph {

class Animator;
class Button;
class CharacterSelectElement;
class Label;
class Slab;
class SelectAdventureLevelButton;
class SetAdventureDifficultyButton;

class AdventureScreen : public TabScreen, public INotifiable {
public:
    static void Describe(ComponentTable<AdventureScreen>& table);

    AdventureScreen() : TabScreen(ScreenType::ADVENTURE) {}

    void OnFocus() override;
    void SelectTab(TabType tab) override;
    int GetTabNotificationCount(TabType tab) override;
    int GetNotificationCount() override;

    // Ignored while the progress is being shown, unless forced.
    void SelectLevel(int index, bool force);
    void SetDifficulty(int difficulty);
    void IncrementDifficulty();
    void DecrementDifficulty();

private:
    void OnUpdate() override;

    void GenerateAdventureData();
    void OnGenerated(bool succeeded);
    void OnPlayButtonPressed();
    void PlayThud();
    // While the walkthrough of a first adventure runs.
    void SendIntroTutorialEvent(std::string_view event) const;

    void PopulateAdventure();
    void ShowDifficulty();
    // The chosen difficulty's picture, as its button has it.
    void ShowDifficultyIcon();
    void ShowOffer();
    void ShowTotalStars(int stars);
    Routine AnimateProgress(int playedIndex, bool wasComplete, int newStars);

    Handle<Node> m_levelParent;
    Handle<Node> m_emptyNotice;
    Handle<Node> m_levelPanel;
    Handle<Node> m_adventureCompleteText;
    Handle<CharacterSelectElement> m_characterSelectElement;
    Handle<Label> m_levelText;
    Handle<Label> m_difficultyText;
    Handle<Label> m_selectedButtonText;
    Handle<Label> m_totalStarsText;
    Handle<Animator> m_starCountAnimator;
    std::vector<Handle<SetAdventureDifficultyButton>> m_difficultyButtons;
    Handle<Label> m_nextUnlockText;
    Handle<Label> m_priceLabel;
    Handle<Label> m_coinsText;
    Handle<Slab> m_difficultyIcon;
    Handle<Label> m_generateLabel;
    Handle<Button> m_generateButton;

    std::optional<AdventureContainer> m_adventure;
    std::vector<Handle<SelectAdventureLevelButton>> m_spawnedButtons;
    int m_selectedLevel = 0;
    bool m_isInProgress = false;
    bool m_isAnimatingProgress = false;
    RoutineHandle m_progressRoutine;
};

} // namespace glyph
