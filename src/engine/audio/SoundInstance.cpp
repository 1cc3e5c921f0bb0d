/*
 * Passes each call on a handle to its Playback while holding the mixer's lock. All of them go
 * through Locked, which also covers the handle that is empty or has outlived its mixer.
 */
#include "engine/audio/SoundInstance.h"

#include "engine/audio/Mixer.h"

#include <cmath>

namespace glyph {

template <class Use>
auto SoundInstance::Locked(Use use) const {
    // Declared before the lock, so that it is destroyed after it: the mixer cannot vanish while
    // its lock is held. An empty handle has no mixer either, so m_playback is not touched in that
    // case.
    const std::shared_ptr<Mixer> mixer = m_mixer.lock();
    if (!mixer)
        return std::invoke_result_t<Use, Mixer&>();
    const auto lock = mixer->Lock();
    return use(*mixer);
}

void SoundInstance::Start() const {
    Locked([&](Mixer& mixer) { mixer.Start(m_playback); });
}

void SoundInstance::Stop(StopMode mode) const {
    Locked([&](Mixer&) { m_playback->Stop(mode); });
}

void SoundInstance::SetPaused(bool paused) const {
    Locked([&](Mixer&) { m_playback->SetPaused(paused); });
}

bool SoundInstance::GetIsPaused() const {
    return Locked([&](Mixer&) { return m_playback->GetIsPaused(); });
}

void SoundInstance::SetParameter(std::string_view name, float value) const {
    Locked([&](Mixer& mixer) {
        // Infinities and NaN are dropped along with unknown names, and the earlier value stays.
        if (const auto parameter = mixer.FindParameter(name); parameter && std::isfinite(value))
            m_playback->SetParameter(*parameter, value);
    });
}

float SoundInstance::GetParameter(std::string_view name) const {
    return Locked([&](Mixer& mixer) {
        const auto parameter = mixer.FindParameter(name);
        return parameter ? m_playback->GetParameter(*parameter) : 0;
    });
}

void SoundInstance::SetVolume(float volume) const {
    Locked([&](Mixer&) { m_playback->SetVolume(volume); });
}

float SoundInstance::GetVolume() const {
    return Locked([&](Mixer&) { return m_playback->GetVolume(); });
}

PlaybackState SoundInstance::GetPlaybackState() const {
    return Locked([&](Mixer&) { return m_playback->GetState(); });
}

} // namespace glyph
