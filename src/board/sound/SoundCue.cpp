/*
 * Keeps one ready sound instance per event and starts one of them on each PlayCue, in order or at
 * random. The instances come straight from the audio system, so SfxManager's pausing and
 * cancelling do not reach them. Each start stamps its cue with a fresh play number, by which
 * GetCue finds it again for stopping and fading.
 */
#include "board/sound/SoundCue.h"

#include "board/sound/SfxManager.h"
#include "core/Strings.h"
#include "engine/math/Curve.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"

namespace glyph {

REGISTER_COMPONENT(SoundCue);

void SoundCue::Describe(ComponentTable<SoundCue>& table) {
    table.Field("sounds", &SoundCue::SetSounds)
        .Field("cloneSound", &SoundCue::m_cloneSound)
        .Field("playScale", &SoundCue::m_playScale)
        .Field("scaleResetTime", &SoundCue::m_scaleResetTime)
        .Field("volume", &SoundCue::m_volume)
        .Operation("PlayCue", &SoundCue::Play);
}

void SoundCue::SetSounds(std::string_view events) {
    m_cues.clear();
    m_scaleIndex = 0;
    for (const std::string_view event : Split(events))
        AddCue(std::string(event));
}

// The new cue may make m_cues reallocate, so references to cues taken earlier must not be used
// after this call.
SoundCue::Cue& SoundCue::AddCue(std::string event) {
    SoundInstance source = SfxManager::Instance().GetAudio().CreateInstance(event);
    return m_cues.emplace_back(Cue{std::move(event), std::move(source)});
}

void SoundCue::OnUpdate() {
    m_scaleTime -= Time::GetRealDelta();
}

int SoundCue::PlayCue(bool force) {
    if (m_cues.empty())
        return NOT_PLAYED;
    return m_playScale ? PlayNextInScale(force) : PlayAtRandom(force);
}

int SoundCue::PlayNextInScale(bool force) {
    if (m_scaleTime <= 0)
        m_scaleIndex = 0;
    Cue& cue = m_cues[m_scaleIndex];
    int playNumber = NOT_PLAYED;
    if (force || !cue.GetIsPlaying())
        playNumber = PlaySound(cue);
    else if (m_cloneSound)
        playNumber = PlaySound(AddCue(cue.m_event));
    // The scale moves on even if nothing was played, and then stays on its last sound: three cues
    // go 0, 1, 2, 2 until the reset time runs out.
    m_scaleIndex = std::min(m_scaleIndex + 1, m_cues.size() - 1);
    m_scaleTime = m_scaleResetTime;
    return playNumber;
}

int SoundCue::PlayAtRandom(bool force) {
    const bool areAllBusy = std::ranges::all_of(m_cues, &Cue::GetIsPlaying);
    Cue& cue = m_cues[SfxManager::Instance().GetRandom().Range(0, static_cast<int>(m_cues.size()))];
    // When all are busy, cloning wins over force, the reverse of PlayNextInScale.
    if (areAllBusy && m_cloneSound)
        return PlaySound(AddCue(cue.m_event));
    return areAllBusy && !force ? NOT_PLAYED : PlaySound(cue);
}

int SoundCue::PlaySound(Cue& cue) {
    // Set at every start, since a fade may have left the source at 0.
    cue.m_source.SetVolume(m_volume);
    cue.m_source.Start();
    // The first play is number 0. A restarted cue loses its earlier number, which then finds
    // nothing.
    return cue.m_index = ++m_cueCount;
}

const SoundCue::Cue* SoundCue::GetCue(int playNumber) const {
    const auto cue = std::ranges::find(m_cues, playNumber, &Cue::m_index);
    // Cues that were never played carry NOT_PLAYED too, so a search for it would otherwise find
    // one.
    return cue != m_cues.end() && playNumber != NOT_PLAYED ? &*cue : nullptr;
}

void SoundCue::StopSound(int playNumber) {
    if (const Cue* cue = GetCue(playNumber))
        cue->m_source.Stop(StopMode::IMMEDIATE);
}

void SoundCue::FadeOutSound(float seconds, int playNumber) {
    if (const Cue* cue = GetCue(playNumber); cue && cue->GetIsPlaying())
        StartRoutine(FadeOut(cue->m_source, seconds));
}

// Takes the instance by value, because m_cues may reallocate while the fade runs.
Routine SoundCue::FadeOut(SoundInstance source, float seconds) {
    const float start = source.GetVolume();
    for (float elapsed = Time::GetRealDelta(); elapsed < seconds; elapsed += Time::GetRealDelta()) {
        source.SetVolume(start * (1 - ApplyEase(Ease::SMOOTH, elapsed / seconds)));
        co_await NextFrame();
    }
    source.SetVolume(0);
}

void SoundCue::SetIsPaused(bool paused) {
    for (const Cue& cue : m_cues)
        cue.m_source.SetPaused(paused && cue.GetIsPlaying());
}

} // namespace glyph
