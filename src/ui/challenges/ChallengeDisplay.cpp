/*
 * Binds a row to a ladder or a mission, then paints its labels and bar either at once or through
 * coroutines. Both forms of Initialize store the record and the progress, and ShowGoal sets the
 * target and texts before ShowProgress paints the bar. FillTo and Animate keep their routine in
 * the same m_animation handle and end in TickAnimation, which calls ShowProgress once a frame.
 * Initialize has to come before Animate, which reads the ladder stored there. The banner class at
 * the end stands apart and only plays its animation with a reward and a picture.
 */
#include "ui/challenges/ChallengeDisplay.h"

#include "board/sound/SfxManager.h"
#include "core/Numbers.h"
#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "online/OnlineManager.h"
#include "progress/content/ChallengeTable.h"
#include "ui/widgets/TyperText.h"

namespace glyph {
namespace {

constexpr float FILL_SECONDS = 0.75f;
// Held at the end of TickAnimation, so a caller waiting on the routine resumes after the filled
// bar has been seen for half a second.
constexpr float REST_SECONDS = 0.5f;

std::string GetLevelText(int level) {
    return fmt::format("Lvl {}", level);
}

} // namespace

REGISTER_COMPONENT(ChallengeDisplay);
REGISTER_COMPONENT(MissionCompleteDisplay);

void ChallengeDisplay::Describe(ComponentTable<ChallengeDisplay>& table) {
    // The optional parts are tested for null wherever they are used, while the required labels are
    // used directly. Turning a Ref into an OptionalRef therefore calls for new checks.
    table.Field("fillCurve", &ChallengeDisplay::m_animationCurve)
        .OptionalRef("challengeTitle", &ChallengeDisplay::m_titleText)
        .OptionalRef("challengeLevel", &ChallengeDisplay::m_levelText)
        .Ref("challengeText", &ChallengeDisplay::m_descriptionText)
        .Ref("challengeProgress", &ChallengeDisplay::m_progressText)
        .Ref("challengeBar", &ChallengeDisplay::m_fillBar)
        .OptionalRef("challengeIcon", &ChallengeDisplay::m_challengeIcon)
        .OptionalRef("skip", &ChallengeDisplay::m_skipButton)
        .OptionalRef("skipAdvert", &ChallengeDisplay::m_skipAdvertMark)
        .Operation("SkipChallenge", &ChallengeDisplay::SkipChallenge);
}

void ChallengeDisplay::Initialize(const ChallengeContainer& ladder, const ChallengeData& data, int progress) {
    m_currentData = data;
    m_currentProgress = progress;
    ShowGoal(ladder, data.m_level, ladder.GetChallengeRequirement(data.m_level));
}

void ChallengeDisplay::Initialize(const ChallengeContainer& ladder, const Mission& mission, const ChallengeData& data,
                                  int progress) {
    m_isMission = true;
    m_currentData = data;
    m_currentProgress = progress;
    // The mission's own target replaces the ladder's requirement, though the texts still come from
    // the ladder at the record's level.
    ShowGoal(ladder, data.m_level, mission.m_overrideTarget);
    if (m_skipButton && m_skipAdvertMark) {
        const RemoteSettings& settings = OnlineManager::Instance().m_settings;
        m_skipButton->SetActive(settings.GetIsInSplit(SplitTest::OBJECTIVE_SKIP_ENABLED));
        m_skipAdvertMark->SetActive(settings.GetIsInSplit(SplitTest::OBJECTIVE_SKIP_AD));
    }
}

void ChallengeDisplay::ShowGoal(const ChallengeContainer& ladder, int level, int target) {
    // Only the address is kept, so the ladder has to outlive the row's use of it.
    m_ladder = &ladder;
    m_target = target;
    m_descriptionText->SetText(ladder.GetDescriptionText(level, target));
    if (m_levelText)
        m_levelText->SetText(GetLevelText(level));
    if (m_titleText)
        m_titleText->SetText(ladder.m_title);
    if (m_challengeIcon)
        m_challengeIcon->SetSprite(ladder.m_unlockSprite);
    // Comes last because it measures against m_target. Callers have already stored
    // m_currentProgress.
    ShowProgress(static_cast<float>(m_currentProgress));
}

void ChallengeDisplay::ShowProgress(float progress) {
    // A negative target marks the top of the ladder, where there is no fraction to show.
    const bool isMax = progress < 0 || m_target < 0;
    // Capped and cut to a whole number: 3.7 of 10 reads 3, and 12 of 10 reads 10. The comparison
    // is made in double, which holds both a float and an int exactly.
    const auto shown = static_cast<int64_t>(std::min<double>(progress, m_target));
    m_progressText->SetText(isMax ? "MAX" : fmt::format("({}/{})", shown, m_target));
    // A target of zero or less gives 0, which avoids dividing by zero.
    m_fillBar->SetProgress(m_target > 0 ? progress / static_cast<float>(m_target) : 0);
    if (auto* animator = GetNode().GetComponent<Animator>())
        animator->SetBool("complete", isMax || shown == m_target);
    // Tests the stored progress and not the moving value. TickAnimation stores its goal before the
    // first frame, so a fill that will reach the target locks the button from its start.
    if (m_skipButton)
        CanvasGroup::Of(*m_skipButton).m_isInteractable = m_currentProgress < m_target;
}

RoutineHandle ChallengeDisplay::FillTo(int progress) {
    if (GetIsActiveAndEnabled()) {
        // Only an active row runs a routine. A hidden one is painted at once, and the handle is
        // returned as it stood.
        RestartRoutine(m_animation, TickAnimation(progress));
    } else {
        m_currentProgress = progress;
        ShowProgress(static_cast<float>(progress));
    }
    return m_animation;
}

// The record is taken by value here and in TurnOver, whose frame needs its own copy after the
// caller has moved on.
RoutineHandle ChallengeDisplay::Animate(ChallengeData afterData) {
    if (GetIsActiveAndEnabled())
        RestartRoutine(m_animation, TurnOver(afterData));
    else
        Initialize(*m_ladder, afterData, ClampLongToInt(afterData.m_progress));
    return m_animation;
}

// A mission's row only fills; a ladder's turns over to its new level first.
Routine ChallengeDisplay::TurnOver(ChallengeData afterData) {
    // The new record is stored at once, so GetCurrentData already reports it while the bar still
    // fills for the old one.
    const ChallengeData before = std::exchange(m_currentData, afterData);
    if (!m_isMission) {
        // The first turnover skips the way out, since the flag was still false and no earlier
        // content has to leave.
        if (std::exchange(m_displaying, true))
            co_await PlayTransition("ChallengeDisplay_HUD_TransitionOut");
        // The texts take the new level, but the progress is the old record's, so the fill starts
        // from where the player was.
        Initialize(*m_ladder, afterData, ClampLongToInt(before.m_progress));
        // ShowGoal has just set the new level's target. The old one is put back because the fill
        // runs against it.
        m_target = m_ladder->GetChallengeRequirement(before.m_level);
        if (TyperText* typer = m_descriptionText->GetNode().GetComponent<TyperText>())
            typer->ResetAnimAtIndex(0);
        co_await PlayTransition("ChallengeDisplay_HUD_TransitionIn");
    }
    m_displaying = true;
    // With an old level needing 10 and progress of 7, a record that has moved to the next level
    // fills from 7 to 10. If the level is unchanged and the new progress is 9, it fills from 7 to
    // 9.
    const int goal = before.m_level == afterData.m_level ? ClampLongToInt(afterData.m_progress) : m_target;
    co_await TickAnimation(goal);
}

Routine ChallengeDisplay::PlayTransition(std::string state) {
    // The name is held by value because the loop reads it again after each suspension. Without an
    // animator the routine ends at once.
    PlayAnim(state);
    const auto* animator = GetNode().GetComponent<Animator>();
    while (animator && animator->GetIsPlaying(state))
        co_await NextFrame();
}

Routine ChallengeDisplay::TickAnimation(int goal) {
    // The description is read before the bar moves.
    if (TyperText* typer = m_descriptionText->GetNode().GetComponent<TyperText>()) {
        typer->StartAnim();
        co_await WaitSeconds(1);
    }
    SfxManager& sfx = SfxManager::Instance();
    // The goal is stored before the first frame, so a fill cut short by hiding the row is
    // repainted by OnDisable at its final value.
    const auto start = static_cast<float>(std::exchange(m_currentProgress, goal));
    const float ticks = static_cast<float>(goal) - start;
    // At least 1, because it is a divisor and the upper bound of a clamp from 0, and m_target may
    // be -1.
    const auto target = static_cast<float>(std::max(m_target, 1));
    // The member holds one sound, so an earlier fill's is stopped before its handle is
    // overwritten.
    m_tickSound.Stop();
    m_tickSound = sfx.PlaySoundWith(Sfx::TICK, NUM_TICKS_PROP, ticks);

    float lastWhole = start;
    // Time is added before the curve is read, so the last pass samples beyond the curve's end.
    // With frames of 0.25 s the passes fall at 0.25, 0.5, 0.75 and 1.0. Clamp01 keeps the result
    // between the start and the goal.
    for (float time = 0; time <= FILL_SECONDS;) {
        time += Time::GetDelta();
        const float value = start + Clamp01(m_animationCurve.Evaluate(time / FILL_SECONDS)) * ticks;
        ShowProgress(value);
        m_tickSound.SetParameter(FILL_PERCENTAGE_PROP, Clamp01(value / target));
        const float whole = std::floor(std::clamp(value, 0.0f, target));
        // Sounds when a whole number is crossed: from 3 to 3.4 is silent, and on to 4.1 ticks
        // once. A frame that jumps several numbers still ticks once, and a fill of TICKS_THRESHOLD
        // or more has no single ticks.
        if (std::exchange(lastWhole, whole) != whole && ticks < TICKS_THRESHOLD)
            sfx.PlaySound(Sfx::SINGLE_TICK);
        co_await NextFrame();
    }
    co_await WaitSeconds(REST_SECONDS);
}

void ChallengeDisplay::OnDisable() {
    m_tickSound.Stop();
    // The ladder is null until Initialize has run. During destruction nothing is repainted.
    if (m_ladder && !GetNode().GetIsBeingDestroyed() && m_fillBar)
        ShowProgress(static_cast<float>(m_currentProgress));
}

void ChallengeDisplay::SetDisplayState(bool display) {
    PlayAnim(display ? "ChallengeDisplay_HUD_TransitionIn" : "Hidden");
}

void ChallengeDisplay::PlayLevelUpAnimation(int level) {
    if (m_levelText)
        m_levelText->SetText(GetLevelText(level));
    PlayAnim("ChallengeDisplay_HUD_LevelUp");
}

void ChallengeDisplay::PlayMissionComplete() {
    // Stands until the next ShowProgress writes the same label.
    m_progressText->SetText("Mission Complete!");
    PlayAnim("ChallengeDisplayCompact_Display");
}

void ChallengeDisplay::PlayAnim(std::string_view state) {
    if (auto* animator = GetNode().GetComponent<Animator>())
        animator->Restart(state);
}

void MissionCompleteDisplay::Describe(ComponentTable<MissionCompleteDisplay>& table) {
    table.Ref("challengeIcon", &MissionCompleteDisplay::m_missionImage)
        .Ref("reward", &MissionCompleteDisplay::m_rewardText);
}

void MissionCompleteDisplay::PlayMissionComplete(const Mission& mission, int playerLevel) {
    // The banner may be hidden when this is called, so its node is switched on before the
    // animation starts.
    GetNode().SetActive(true);
    GetNode().Require<Animator>().Restart("MissionCompleteDisplay_Animate");
    m_rewardText->SetText(mission.GetRewardText(playerLevel));
    // If the ladder isn't found, the picture keeps the sprite it had.
    if (const auto* ladder = ChallengeTable::Get().GetChallengeContainer(mission.m_challengeMetadata))
        m_missionImage->SetSprite(ladder->m_unlockSprite);
}

} // namespace glyph
