// The books of the adventure screen's stack, one for each level, and its choice of difficulty.
#pragma once

#include "ui/framework/UIButton.h"

namespace glyph {

class Graphic;
class Image;
class Label;
struct AdventureModeData;

// Its node is the book: narrower the higher it lies, never quite in line, and the lower the deeper its colour.
class AdventureBookVisual : public Component {
public:
    static void Describe(ComponentTable<AdventureBookVisual>& table);

    // The book under the stack has the index -1, and is the last book: it hangs from the first level's button.
    void Initialize(int index, int difficulty, bool isLastBook);

private:
    Handle<Image> m_overlayImage;
    float m_fullWidth = 245;
    float m_indexWidthDecrease = 40;
    float m_widthChange = 10;
    float m_horizontalMove = 3;
};

class SelectAdventureLevelButton : public UIButton {
public:
    static void Describe(ComponentTable<SelectAdventureLevelButton>& table);

    void Initialize(int index, const AdventureModeData& level);
    int GetIndex() const { return m_index; }

    // The path leads on to the next level, when there is one.
    void SetNextAdventureButton(SelectAdventureLevelButton* next);
    void SetUnlocked(bool isUnlocked);
    void SetCompleted(bool isCompleted);
    void SetSelected(bool isSelected);
    // Once: a level is completed only the first time.
    void PlayCompleteAnimation();

private:
    void OnClick() override;
    void OnEnable() override;

    Handle<Label> m_levelNumberText;
    Handle<Label> m_difficultyText;
    Handle<Label> m_earnedStarsText;
    Handle<Graphic> m_fullCompleteIcon;
    Handle<Node> m_path;
    Handle<SelectAdventureLevelButton> m_nextAdventureButton;
    int m_index = 0;
    bool m_completed = false;
    bool m_unlocked = false;
    bool m_selected = false;
};

class SetAdventureDifficultyButton : public UIButton {
public:
    static void Describe(ComponentTable<SetAdventureDifficultyButton>& table);

    int GetDifficulty() const { return m_difficulty; }
    void SetUnlocked(bool isUnlocked);
    void SetSelected(bool isSelected);

private:
    void OnClick() override;

    Handle<Node> m_lock;
    int m_difficulty = 1;
};

} // namespace glyph
