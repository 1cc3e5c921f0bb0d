// How sounds are written down: keys, chords and phrases. assets/audio/README.md has the notation in full.
#pragma once

#include <string_view>
#include <vector>

namespace glyph {

// "C4" is middle C, MIDI key 60; "F#3" and "Bb5" have accidentals. All parsing here throws std::invalid_argument.
int ParseKey(std::string_view name);

class Chord {
public:
    Chord() = default;
    // Root first: "Bb D F G".
    static Chord Parse(std::string_view tones);

    bool GetHasKey(int key) const;
    // Tone 0 is the first key of the chord from `lowestKey` up, and the rest climb through the octaves. Counting from a
    // fixed key keeps a phrase in one register whatever the chord.
    int GetKey(int lowestKey, int tone) const;
    int GetRootKey(int lowestKey) const;

private:
    std::vector<int> m_pitchClasses = {0};
};

struct Note {
    enum class Kind { KEY, CHORD_TONE, ABOVE_ROOT };

    Kind m_kind = Kind::KEY;
    int m_value = 0;
};

struct PhraseStep {
    // One is picked at random, and its notes sound together. A rest has no notes.
    std::vector<std::vector<Note>> m_choices;
    // In steps; more than one when tied.
    int m_length = 1;
    float m_decibels = 0;
};

struct Phrase {
    static Phrase Parse(std::string_view text);

    std::vector<PhraseStep> m_steps;
};

} // namespace glyph
