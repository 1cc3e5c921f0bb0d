// A row that shows a mission or a rung of a challenge ladder, and fills its bar as progress is made.
#pragma once

#include "engine/audio/SoundInstance.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "rules/records/Mission.h"

namespace glyph {

class Image;
class Label;
class ProgressBar;

class ChallengeDisplay : public Component {
public:
    static void Describe(ComponentTable<ChallengeDisplay>& table);

    // The record's level, with that much progress towards the next.
    virtual void Initialize(const ChallengeContainer& ladder, const ChallengeData& data, int progress);
    // The data is the player's record on the mission's ladder.
    void Initialize(const ChallengeContainer& ladder, const Mission& mission, const ChallengeData& data, int progress);

    // -1 past the top of the ladder.
    int GetChallengeRequirement() const { return m_target; }
    const ChallengeData& GetCurrentData() const { return m_currentData; }

    // Both show the outcome at once on a row that is hidden.
    RoutineHandle FillTo(int progress);
    // For a ladder: turns the row over to the new record. A change of level fills the old one's bar to its end.
    RoutineHandle Animate(ChallengeData afterData);

    void SetDisplayState(bool display);
    void Dismiss() { PlayAnim("ChallengeDisplay_HUD_Disappear"); }
    void PlayLevelUpAnimation(int level);
    void PlayMissionComplete();

    // Only a mission's row has the button, and only for players in that split.
    Signal<> m_skipRequested;

protected:
    Handle<Label> m_descriptionText;

private:
    void OnDisable() override;

    void ShowGoal(const ChallengeContainer& ladder, int level, int target);
    void ShowProgress(float progress);
    void PlayAnim(std::string_view state);
    Routine PlayTransition(std::string state);
    Routine TurnOver(ChallengeData afterData);
    Routine TickAnimation(int goal);
    void SkipChallenge() { m_skipRequested.Emit(); }

    Handle<Label> m_titleText;
    Handle<Label> m_levelText;
    Handle<Label> m_progressText;
    Handle<ProgressBar> m_fillBar;
    Handle<Image> m_challengeIcon;
    Handle<Node> m_skipButton;
    Handle<Node> m_skipAdvertMark;
    Curve m_animationCurve;

    const ChallengeContainer* m_ladder = nullptr;
    ChallengeData m_currentData;
    // Bound to a mission rather than to a ladder of levels.
    bool m_isMission = false;
    int m_target = -1;
    // Where the bar stands, or will once it has filled.
    int m_currentProgress = 0;
    bool m_displaying = false;
    RoutineHandle m_animation;
    SoundInstance m_tickSound;
};

// The banner that announces a completed mission, with its reward.
class MissionCompleteDisplay : public Component {
public:
    static void Describe(ComponentTable<MissionCompleteDisplay>& table);

    void PlayMissionComplete(const Mission& mission, int playerLevel);

private:
    Handle<Image> m_missionImage;
    Handle<Label> m_rewardText;
};

} // namespace glyph
