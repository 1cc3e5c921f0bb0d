// The player's level and experience bar. A gain is stored at once, and this plays it back.
#pragma once

#include "engine/audio/SoundInstance.h"
#include "progress/economy/Experience.h"
#include "ui/framework/UIElement.h"

namespace glyph {

class Label;
class ProgressBar;

class LevelUpPiece : public UIPiece {
public:
    static void Describe(ComponentTable<LevelUpPiece>& table);

    LevelUpPiece() : UIPiece(LAYER) {}

    // Shows the profile as it stands.
    void InitializePlayer();
    void SetDisplayState(bool display);

    // Grants the experience, and counts it up.
    RoutineHandle PlayLevelUpSequence(const GameExperience& experience);
    // Counts up what has been granted already.
    RoutineHandle PlayLevelUpSequence(const GameExperience& experience, const LevelChange& change);

private:
    static constexpr float LAYER = 20;

    void OnDisable() override { m_tickSound.Stop(); }

    void ShowLevel(int level, float xp);
    void ShowSource(const GameExperience& experience, float counted);
    void PlayLevelUp(int oldLevel);
    Routine LevelUpAnim(GameExperience experience, LevelChange change);

    Handle<ProgressBar> m_levelBar;
    Handle<Label> m_currentLevelText;
    // The small form has none of these three. The backing bar marks where a count began.
    Handle<ProgressBar> m_levelBackingBar;
    Handle<Label> m_xpPercentageText;
    Handle<Label> m_bonusTypeText;

    int m_shownSource = -1;
    SoundInstance m_tickSound;
    RoutineHandle m_sequence;
};

} // namespace glyph
