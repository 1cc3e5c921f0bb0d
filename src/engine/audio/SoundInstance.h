// A handle to one instance of a sound event. Copies name the same instance. One that is empty, or has outlived the
// audio system, does nothing and reads as stopped. A sound plays to its end whether or not a handle is kept.
#pragma once

#include <memory>
#include <string_view>

namespace glyph {

class Mixer;
class Playback;

enum class PlaybackState { STOPPED, PLAYING, STOPPING };
enum class StopMode { ALLOW_FADE_OUT, IMMEDIATE };

class SoundInstance {
public:
    SoundInstance() = default;

    explicit operator bool() const { return m_playback && !m_mixer.expired(); }

    // From the beginning, even if it is playing or has ended.
    void Start() const;
    void Stop(StopMode mode = StopMode::ALLOW_FADE_OUT) const;
    void SetPaused(bool paused) const;
    bool GetIsPaused() const;

    // Heard from the next note on.
    void SetParameter(std::string_view name, float value) const;
    // The global value when the instance has none of its own.
    float GetParameter(std::string_view name) const;
    void SetVolume(float volume) const;
    float GetVolume() const;

    PlaybackState GetPlaybackState() const;
    // A paused sound is playing, and one that is fading out is not.
    bool GetIsPlaying() const { return GetPlaybackState() == PlaybackState::PLAYING; }

private:
    friend class AudioSystem;
    SoundInstance(std::weak_ptr<Mixer> mixer, std::shared_ptr<Playback> playback)
        : m_mixer(std::move(mixer)), m_playback(std::move(playback)) {}

    // Calls use(mixer) under the mixer's lock, or gives the result's zero when there is no mixer.
    template <class Use>
    auto Locked(Use use) const;

    std::weak_ptr<Mixer> m_mixer;
    std::shared_ptr<Playback> m_playback;
};

} // namespace glyph
