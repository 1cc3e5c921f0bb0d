// A set of sounds of which one plays at a time: at random, or in order as a rising scale.
#pragma once

#include "engine/audio/SoundInstance.h"
#include "engine/scene/Component.h"

namespace glyph {

class SoundCue : public Component {
public:
    static constexpr int NOT_PLAYED = -1;

    struct Cue {
        bool GetIsPlaying() const { return m_source.GetIsPlaying(); }

        std::string m_event;
        SoundInstance m_source;
        // The play number of its last start.
        int m_index = NOT_PLAYED;
    };

    static void Describe(ComponentTable<SoundCue>& table);

    // The names of events, with spaces between.
    void SetSounds(std::string_view events);

    // Returns the play number, which names this playing to the operations below; NOT_PLAYED when nothing started.
    int PlayCue(bool force = false);
    const Cue* GetCue(int playNumber) const;
    void StopSound(int playNumber);
    void FadeOutSound(float seconds, int playNumber);
    void SetIsPaused(bool paused);

    // When the sound that is due is still playing, play a copy of it.
    bool m_cloneSound = false;
    bool m_playScale = false;
    // The scale begins again after a pause this long.
    float m_scaleResetTime = 1;
    float m_volume = 1;

protected:
    void OnUpdate() override;

private:
    void Play() { PlayCue(); }
    int PlayNextInScale(bool force);
    int PlayAtRandom(bool force);
    int PlaySound(Cue& cue);
    Cue& AddCue(std::string event);
    static Routine FadeOut(SoundInstance source, float seconds);

    std::vector<Cue> m_cues;
    size_t m_scaleIndex = 0;
    float m_scaleTime = 0;
    int m_cueCount = NOT_PLAYED;
};

} // namespace glyph
