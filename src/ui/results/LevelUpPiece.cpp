/*
 * Animates the level bar from where the player stood to where a gain has led. PlayLevelUpSequence
 * starts LevelUpAnim, which fills the bar frame by frame, pauses at a level's end, and begins the
 * next level from zero with what is left of the gain. The profile is not changed by the animation,
 * so stopping it loses no experience. InitializePlayer cuts a running count short and shows the
 * stored state.
 */
#include "ui/results/LevelUpPiece.h"

#include "board/sound/SfxManager.h"
#include "core/Numbers.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"
#include "progress/PlayerProgress.h"

namespace glyph {
namespace {

constexpr float FIRST_COUNT_SECONDS = 1.5f;
constexpr float LATER_COUNT_SECONDS = 0.75f;
constexpr float LEVEL_UP_SECONDS = 1;
constexpr float LINGER_SECONDS = 0.5f;
constexpr float SOURCE_FADE_SECONDS = 0.5f;

// Experience may come in fractions, as a day's stars share a level out. Every figure of the bar is its whole part, so
// that the gain beside the bar reads what the bar counted.
int64_t GetWholeXP(float xp) {
    return static_cast<int64_t>(xp);
}

std::string GetProgressText(float xp, int level) {
    return fmt::format("<color=#7ACC28>({}/{})</color>", GetWholeXP(xp), GetLevelXP(level));
}

} // namespace

REGISTER_COMPONENT(LevelUpPiece);

void LevelUpPiece::Describe(ComponentTable<LevelUpPiece>& table) {
    using Self = LevelUpPiece;
    table.Ref("levelBar", &Self::m_levelBar)
        .Ref("level", &Self::m_currentLevelText)
        .OptionalRef("backingBar", &Self::m_levelBackingBar)
        .OptionalRef("experience", &Self::m_xpPercentageText)
        .OptionalRef("experienceSource", &Self::m_bonusTypeText);
}

void LevelUpPiece::InitializePlayer() {
    // A count still running would write over the bar on its next frame.
    m_sequence.Stop();
    m_tickSound.Stop();
    const PlayerEntry& player = PlayerProgress::Instance().m_profile.GetPlayerEntry();
    ShowLevel(player.m_level, player.m_xp);
    if (m_bonusTypeText)
        m_bonusTypeText->SetText("");
}

void LevelUpPiece::SetDisplayState(bool display) {
    // The node is activated before its animator is told to display. Hiding leaves the node active
    // and just tells the animator.
    if (display)
        GetNode().SetActive(true);
    GetNode().Require<Animator>().SetBool("display", display);
}

RoutineHandle LevelUpPiece::PlayLevelUpSequence(const GameExperience& experience) {
    return PlayLevelUpSequence(experience, PlayerProgress::Instance().m_experience.Grant(experience));
}

RoutineHandle LevelUpPiece::PlayLevelUpSequence(const GameExperience& experience, const LevelChange& change) {
    SetDisplayState(true);
    // The old count is abandoned midway and never reaches its own Stop, so its sound is ended
    // here.
    m_tickSound.Stop();
    RestartRoutine(m_sequence, LevelUpAnim(experience, change));
    return m_sequence;
}

void LevelUpPiece::ShowLevel(int level, float xp) {
    m_currentLevelText->SetText(FormatNumber(level));
    m_levelBar->SetProgress(xp / GetLevelXP(level));
    // Set here and not during the count, so the gap between the two bars shows what has been
    // gained in this level.
    if (m_levelBackingBar)
        m_levelBackingBar->SetProgress(m_levelBar->GetProgress());
    if (m_xpPercentageText)
        m_xpPercentageText->SetText(GetProgressText(xp, level));
}

// The sources take turns, each for an equal share of the count.
void LevelUpPiece::ShowSource(const GameExperience& experience, float counted) {
    // The early return also keeps the division below from a total of zero, and the index below the
    // number of sources. With three sources and a total of 90, a count of 45 gives 45 / 90 * 3 =
    // 1.5, hence index 1, the second source.
    if (!m_bonusTypeText || counted >= experience.GetTotal())
        return;
    const int source =
        static_cast<int>(counted / experience.GetTotal() * static_cast<float>(experience.m_gains.size()));
    // The text and its animation change once per source, not on every frame.
    if (std::exchange(m_shownSource, source) != source) {
        m_bonusTypeText->SetText(experience.GetExperienceSourceText(source));
        GetNode().Require<Animator>().Restart("SourceIn");
    }
}

void LevelUpPiece::PlayLevelUp(int oldLevel) {
    SfxManager::Instance().PlaySoundWith(Sfx::LEVEL_UP, MUSIC_CHORD_PARAM, static_cast<float>(oldLevel));
    GetNode().Require<Animator>().Restart("LevelUpPiece_LevelUp");
    m_currentLevelText->SetText(FormatNumber(oldLevel + 1));
}

// Both parameters are taken by value, since the routine outlives the call that started it.
Routine LevelUpPiece::LevelUpAnim(GameExperience experience, LevelChange change) {
    int level = change.m_startLevel;
    float start = change.m_startXP;
    // What is still to be counted from start on; it shrinks with each level passed.
    float gained = experience.GetTotal();
    float duration = FIRST_COUNT_SECONDS;
    int lastTick = static_cast<int>(start);
    m_shownSource = -1;
    ShowLevel(level, start);
    m_tickSound = SfxManager::Instance().PlaySoundWith(Sfx::XP_TICK, NUM_TICKS_PROP, gained);

    for (float elapsed = 0; elapsed <= duration;) {
        co_await NextFrame();
        elapsed += Time::GetRealDelta();
        const float need = GetLevelXP(level);
        // smoothstep stays at 1 beyond the duration, so the last frame lands exactly on start +
        // gained. The cap stops the bar at the level's end.
        const float shown = std::min(start + gained * glm::smoothstep(0.0f, duration, elapsed), need);
        m_levelBar->SetProgress(shown / need);
        if (gained < TICKS_THRESHOLD && std::exchange(lastTick, static_cast<int>(shown)) != static_cast<int>(shown))
            SfxManager::Instance().PlaySound(Sfx::XP_SINGLE_TICK);
        if (m_xpPercentageText)
            m_xpPercentageText->SetText(
                fmt::format("+{} {}", FormatNumber(GetWholeXP(gained)), GetProgressText(shown, level)));
        // The part of the whole gain counted so far. With a total of 50 from 80 of 100, the
        // level-up leaves 30; at 10 in the next level this is 50 - 30 + 10 - 0 = 30.
        ShowSource(experience, experience.GetTotal() - gained + shown - start);
        // The level never passes the one that was granted: at m_endLevel a full bar just waits for
        // the duration to run out.
        if (shown < need || level >= change.m_endLevel)
            continue;

        PlayLevelUp(level++);
        m_tickSound.SetPaused(true);
        // Takes off what filled this level, and must come before start is reset.
        gained -= need - start;
        m_tickSound.SetParameter(NUM_TICKS_PROP, gained);
        start = elapsed = 0;
        duration = LATER_COUNT_SECONDS;
        co_await WaitRealSeconds(LEVEL_UP_SECONDS);
        ShowLevel(level, 0);
        m_tickSound.SetPaused(false);
    }

    m_tickSound.Stop();
    co_await WaitRealSeconds(LINGER_SECONDS);
    if (m_bonusTypeText)
        GetNode().Require<Animator>().Restart("SourceOut");
    // The routine ends after the fade, so whoever awaits it goes on when the source's text has had
    // time to leave.
    co_await WaitRealSeconds(SOURCE_FADE_SECONDS);
}

} // namespace glyph
