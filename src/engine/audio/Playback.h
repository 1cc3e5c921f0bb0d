// One instance of a sound event: where each layer is in its phrase, and the notes that are sounding. The mixer's lock
// guards it.
#pragma once

#include "core/RandomSource.h"
#include "engine/audio/SoundInstance.h"
#include "engine/audio/Synthesizer.h"

namespace glyph {

// What all playbacks share.
struct Stage {
    SoundBank m_bank;
    // Each parameter's global value, which holds for an instance that has none of its own.
    std::vector<float> m_globals;
    // Null while nobody listens: sounds then keep time and end as usual, in silence.
    Synthesizer* m_synthesizer = nullptr;
    RandomSource m_random{1};
};

class Playback {
public:
    Playback(Stage& stage, const SoundEvent& event);

    void Start();
    void Stop(StopMode mode);
    void SetPaused(bool paused);
    void SetVolume(float volume);
    void SetParameter(size_t parameter, float value) { m_parameters[parameter] = value; }
    float GetParameter(size_t parameter) const {
        return m_parameters[parameter].value_or(m_stage.m_globals[parameter]);
    }

    PlaybackState GetState() const { return m_state; }
    bool GetIsPaused() const { return m_isPaused; }
    float GetVolume() const { return m_volume; }

    void Advance(double seconds);
    // For when the synthesizer leaves the stage.
    void ForgetVoices();

private:
    struct Cursor {
        size_t m_step = 0;
        double m_time = 0;
    };

    struct SoundingNote {
        const SoundLayer* m_layer;
        int m_key;
        // Whether it must give way when the chord changes under it.
        bool m_followsChord;
        Synthesizer::Tone m_tone;
        double m_start;
        double m_end;
        std::optional<Synthesizer::Voice> m_voice;
    };

    // Returns whether the layer has more to play.
    bool AdvanceLayer(const SoundLayer& layer, Cursor& cursor);
    void PlayStep(const SoundLayer& layer, const PhraseStep& step, const Variation& change, double until);
    bool TieOver(const SoundLayer& layer, int key, double until);
    void AdvanceNotes();
    void CutNotes();

    bool GetIsHeard(const SoundLayer& layer) const;
    Variation GetChange(const SoundLayer& layer) const;
    const Chord& GetChord() const;
    int GetKey(const SoundLayer& layer, Note note, const Variation& change) const;
    Synthesizer::Tone GetTone(const SoundingNote& note) const;

    Stage& m_stage;
    const SoundEvent& m_event;
    std::vector<std::optional<float>> m_parameters;
    std::vector<Cursor> m_cursors;
    std::vector<SoundingNote> m_notes;
    PlaybackState m_state = PlaybackState::STOPPED;
    bool m_isPaused = false;
    double m_time = 0;
    float m_volume = 1;
    // Falls from 1 to 0 while stopping.
    float m_fade = 1;
};

} // namespace glyph
