/*
 * Plays one sound event as time is fed to it. Each layer has a cursor that walks its phrase, and
 * steps that fall due become notes in m_notes, which are then bent, faded, released and at last
 * forgotten. Notes are kept even with no synthesizer and merely lack a voice, so an event's steps
 * keep their times unheard. Start sets up the cursors that Advance needs, and Mixer lets go of a
 * playback once it is STOPPED.
 */
#include "engine/audio/Playback.h"

#include <algorithm>
#include <cmath>

namespace glyph {
namespace {

constexpr double FADE_OUT_SECONDS = 0.25;
// How long after its release a note still belongs to its event, to be faded or cut with it.
constexpr double RING_SECONDS = 0.3;
// A legato note outlasts its step by this much, so that the next step finds it still held.
constexpr double LEGATO_OVERLAP_SECONDS = 0.05;
// No two strokes are quite alike, which keeps a repeated sound from wearing.
constexpr float TOUCH_DECIBELS = 0.8f;
// Keeps the logarithm in GetTone finite at zero volume; it amounts to -100 dB.
constexpr float QUIETEST_VOLUME = 1e-5f;

} // namespace

Playback::Playback(Stage& stage, const SoundEvent& event)
    : m_stage(stage), m_event(event), m_parameters(stage.m_globals.size()) {}

// Also restarts a sound that is playing. Volume, parameters and a pause are left as they are, so a
// paused sound stays still until it is resumed.
void Playback::Start() {
    CutNotes();
    m_state = PlaybackState::PLAYING;
    m_time = 0;
    m_fade = 1;
    m_cursors.clear();
    for (const SoundLayer& layer : m_event.m_layers)
        m_cursors.push_back({.m_time = layer.m_delay});
}

void Playback::Stop(StopMode mode) {
    // A paused sound has no time in which to fade.
    if (mode == StopMode::ALLOW_FADE_OUT && !m_isPaused && m_state != PlaybackState::STOPPED) {
        // From here Advance plays no more steps and only lowers m_fade. Asking again does not
        // restart the fade.
        m_state = PlaybackState::STOPPING;
        // No further step will come to hold these on.
        for (SoundingNote& note : m_notes) {
            if (note.m_layer->m_isLegato && note.m_end > m_time)
                note.m_end = m_time + FADE_OUT_SECONDS;
        }
        return;
    }
    CutNotes();
    m_state = PlaybackState::STOPPED;
    m_isPaused = false;
}

// A note has a voice only while the stage has a synthesizer, since Mixer::Skip calls ForgetVoices
// when it takes the synthesizer away. That is why a voice is the only thing tested before the
// pointer is used.
void Playback::CutNotes() {
    for (const SoundingNote& note : std::exchange(m_notes, {})) {
        if (note.m_voice)
            m_stage.m_synthesizer->Cut(*note.m_voice);
    }
}

// A synthesizer cannot hold a note still, so what is sounding ends, and the phrase goes on later from its next step.
void Playback::SetPaused(bool paused) {
    m_isPaused = paused;
    if (paused)
        CutNotes();
}

void Playback::SetVolume(float volume) {
    m_volume = volume;
    for (const SoundingNote& note : m_notes) {
        if (note.m_voice)
            m_stage.m_synthesizer->Adjust(*note.m_voice, GetTone(note));
    }
}

void Playback::Advance(double seconds) {
    if (m_isPaused || m_state == PlaybackState::STOPPED)
        return;
    m_time += seconds;
    bool goesOn = false;
    if (m_state == PlaybackState::PLAYING) {
        // With |= every layer is advanced, where a short-circuiting || would leave out those after
        // the first that goes on.
        for (size_t i = 0; i < m_cursors.size(); ++i)
            goesOn |= AdvanceLayer(m_event.m_layers[i], m_cursors[i]);
    } else {
        m_fade -= static_cast<float>(seconds / FADE_OUT_SECONDS);
    }
    AdvanceNotes();
    // A one-shot event lasts until its final note has left m_notes, not just until its final step.
    // While stopping, goesOn is false, so the sound ends when the fade runs out or the notes do,
    // whichever is first.
    if (m_fade <= 0 || (!goesOn && m_notes.empty()))
        Stop(StopMode::IMMEDIATE);
}

// The notes stay for their timing. A legato note without a voice cannot be tied, so the layer's
// next step strikes anew.
void Playback::ForgetVoices() {
    for (SoundingNote& note : m_notes)
        note.m_voice.reset();
}

bool Playback::AdvanceLayer(const SoundLayer& layer, Cursor& cursor) {
    const std::vector<PhraseStep>& steps = layer.m_phrase.m_steps;
    // A loop, as one long Skip can cover several steps. The cursor moves by step lengths and not
    // to m_time, so the rhythm does not depend on how finely time is cut.
    while (cursor.m_time <= m_time) {
        // Read afresh for each step, so a changed parameter is felt from the next step on.
        const Variation change = GetChange(layer);
        // With no limit, a phrase of 4 steps and a variation of 2.4 steps plays 6, the last two
        // wrapping round to the start. A looping event ignores the count.
        const long stepCount = layer.m_stepLimit.value_or(steps.size()) + std::lround(change.m_steps);
        if (!m_event.m_loops && std::cmp_greater_equal(cursor.m_step, stepCount))
            return false;
        const PhraseStep& step = steps[cursor.m_step++ % steps.size()];
        const double start = cursor.m_time;
        // A speed change of 1 doubles the pace: 2 steps of 0.25 s then take 0.25 s.
        cursor.m_time += step.m_length * layer.m_step / (1 + change.m_speed);
        // The cursor has already moved on, so a layer that is not heard keeps its place and comes
        // back in time with the others.
        if (GetIsHeard(layer))
            PlayStep(layer, step, change, layer.m_hold ? start + *layer.m_hold : cursor.m_time);
    }
    return true;
}

void Playback::PlayStep(const SoundLayer& layer, const PhraseStep& step, const Variation& change, double until) {
    RandomSource& random = m_stage.m_random;
    const Instrument& instrument = m_stage.m_bank.m_instruments.begin()[layer.m_instrument.m_index].second;
    const float decibels =
        instrument.m_decibels + m_event.m_decibels + layer.m_decibels + step.m_decibels + change.m_decibels;
    if (layer.m_isLegato)
        until += LEGATO_OVERLAP_SECONDS;

    for (const Note written : step.m_choices[random.Range(0, static_cast<int>(step.m_choices.size()))]) {
        const int key = GetKey(layer, written, change);
        if (layer.m_isLegato && TieOver(layer, key, until))
            continue;
        const Synthesizer::Tone tone{decibels + random.Range(-TOUCH_DECIBELS, TOUCH_DECIBELS),
                                     change.m_semitones + random.Range(-layer.m_drift, layer.m_drift)};
        // Only in a looping event do notes written relative to the chord end when it changes;
        // those written as keys never do.
        SoundingNote& note = m_notes.emplace_back(
            SoundingNote{&layer, key, m_event.m_loops && written.m_kind != Note::Kind::KEY, tone, m_time, until});
        if (m_stage.m_synthesizer)
            note.m_voice =
                m_stage.m_synthesizer->Start(m_event.m_group.m_index, instrument, key, layer.m_pan, GetTone(note));
    }
}

// Lengthens a note that is still held instead of striking it again. It must not have reached its
// end, which is what the legato overlap provides for.
bool Playback::TieOver(const SoundLayer& layer, int key, double until) {
    const auto held = std::ranges::find_if(m_notes, [&](const SoundingNote& note) {
        return note.m_layer == &layer && note.m_key == key && note.m_end > m_time && note.m_voice;
    });
    if (held != m_notes.end())
        held->m_end = until;
    return held != m_notes.end();
}

void Playback::AdvanceNotes() {
    const Chord& chord = GetChord();
    for (SoundingNote& note : m_notes) {
        // A legato layer mends its own harmony at its next step.
        if (note.m_followsChord && !note.m_layer->m_isLegato && !chord.GetHasKey(note.m_key))
            note.m_end = std::min(note.m_end, m_time);
        if (!note.m_voice)
            continue;
        // Otherwise the tone is unchanged since the note began or SetVolume last adjusted it.
        if (note.m_layer->m_bend != 0 || m_state == PlaybackState::STOPPING)
            m_stage.m_synthesizer->Adjust(*note.m_voice, GetTone(note));
        if (m_time >= note.m_end)
            m_stage.m_synthesizer->Release(*note.m_voice);
    }
    std::erase_if(m_notes, [&](const SoundingNote& note) { return m_time >= note.m_end + RING_SECONDS; });
}

bool Playback::GetIsHeard(const SoundLayer& layer) const {
    // Both ends of a range count as inside, and a layer with no conditions is always heard.
    return std::ranges::all_of(layer.m_conditions, [&](const ParameterRange& range) {
        const float value = GetParameter(range.m_parameter.m_index);
        return value >= range.m_from && value <= range.m_to;
    });
}

Variation Playback::GetChange(const SoundLayer& layer) const {
    Variation change;
    for (const Variation& variation : layer.m_variations) {
        const float value = GetParameter(variation.m_parameter.m_index);
        // Runs from 0 at m_from to 1 at m_to, which may be the lower of the two. From 2 to 6, a
        // value of 3 gives 0.25, so a variation of 4 semitones adds 1.
        const float amount = std::clamp((value - variation.m_from) / (variation.m_to - variation.m_from), 0.0f, 1.0f);
        // A number added to Variation has no effect until it is listed here.
        for (const auto field : {&Variation::m_tones, &Variation::m_semitones, &Variation::m_decibels,
                                 &Variation::m_speed, &Variation::m_steps})
            change.*field += variation.*field * amount;
    }
    return change;
}

const Chord& Playback::GetChord() const {
    const auto& chords = m_stage.m_bank.m_chords;
    const long count = static_cast<long>(chords.size());
    const long number = std::lround(GetParameter(m_event.m_chordParameter.m_index));
    // Wraps in both directions: with 4 chords, 5 gives the one at index 1, and -1 the last.
    return chords.begin()[(number % count + count) % count].second;
}

int Playback::GetKey(const SoundLayer& layer, Note note, const Variation& change) const {
    if (note.m_kind == Note::Kind::KEY)
        return note.m_value;
    const Chord& chord = GetChord();
    const int above = layer.m_lowestKey.m_value;
    // With the chord G B D from 60, chord tone 0 is the D at 62, while tone 0 above the root is
    // the G at 67.
    const int lowestKey = note.m_kind == Note::Kind::ABOVE_ROOT ? chord.GetRootKey(above) : above;
    return chord.GetKey(lowestKey, note.m_value + static_cast<int>(std::lround(change.m_tones)));
}

Synthesizer::Tone Playback::GetTone(const SoundingNote& note) const {
    // Past its end a note keeps its full bend. The test also avoids dividing by zero for a note
    // ended at the moment it began.
    const double progress = m_time < note.m_end ? (m_time - note.m_start) / (note.m_end - note.m_start) : 1;
    // Volume and fade multiply as gains and are then turned into decibels, so half volume takes
    // off about 6 dB.
    return {note.m_tone.m_decibels + 20 * std::log10(std::max(m_volume * m_fade, QUIETEST_VOLUME)),
            note.m_tone.m_semitones + note.m_layer->m_bend * static_cast<float>(progress)};
}

} // namespace glyph
