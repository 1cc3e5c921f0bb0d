/*
 * Turns written keys, chords and phrases into numbers, and finds the keys that a chord's tones
 * fall on. The parsers take text apart from its ends inwards, and Refuse throws with the text that
 * did not fit. Chord tones stay relative in a parsed phrase, so the same phrase can be played over
 * any chord through GetKey and GetRootKey.
 */
#include "engine/audio/Notation.h"

#include "core/Strings.h"

#include <fmt/core.h>

#include <algorithm>

namespace glyph {
namespace {

constexpr int OCTAVE = 12;
constexpr int HIGHEST_KEY = 127;
constexpr float ACCENT_DECIBELS = 4;

[[noreturn]] void Refuse(std::string_view text, std::string_view expected) {
    throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, expected));
}

// Takes the letter and its accidental off the front, and returns the semitones above C.
int TakePitch(std::string_view& text) {
    // A letter's place in the string is its semitones above C: D is at 2, E at 4 and F at 5.
    const size_t natural = text.empty() ? std::string_view::npos : std::string_view("C D EF G A B").find(text[0]);
    if (natural == std::string_view::npos)
        Refuse(text, "a note");
    text.remove_prefix(1);
    // Gives 1, -1 or 0. The result can leave the octave, as Cb is -1 and B# is 12, and the callers
    // allow for that.
    const int accidental = text.starts_with('#') - text.starts_with('b');
    text.remove_prefix(accidental != 0);
    return static_cast<int>(natural) + accidental;
}

Note ParseNote(std::string_view text) {
    // "R" alone means "R0". A bare number is a chord tone, and what is left must be a key such as
    // "C4".
    if (const auto tone = ParseNumber<uint8_t>(text.substr(1)); text.starts_with('R') && (tone || text == "R"))
        return {Note::Kind::ABOVE_ROOT, tone.value_or(0)};
    if (const auto tone = ParseNumber<uint8_t>(text))
        return {Note::Kind::CHORD_TONE, *tone};
    return {Note::Kind::KEY, ParseKey(text)};
}

PhraseStep ParseStep(std::string_view text) {
    PhraseStep step;
    // Marks add up, so "C4!!" is 8 dB louder. They come off before the split, and so apply to
    // every choice of the step.
    for (; text.ends_with('!') || text.ends_with('?'); text.remove_suffix(1))
        step.m_decibels += text.back() == '!' ? ACCENT_DECIBELS : -ACCENT_DECIBELS;
    for (const std::string_view choice : Split(text, '|')) {
        std::vector<Note>& notes = step.m_choices.emplace_back();
        // A "." leaves its list of notes empty, so a rest can be one choice among others.
        if (choice != ".")
            std::ranges::transform(Split(choice, '+'), std::back_inserter(notes), ParseNote);
    }
    if (step.m_choices.empty())
        Refuse(text, "a step");
    return step;
}

} // namespace

int ParseKey(std::string_view name) {
    std::string_view octaveText = name;
    const int pitch = TakePitch(octaveText);
    const auto octave = ParseNumber<uint8_t>(octaveText);
    // "C4" is (4 + 1) * 12 + 0 = 60, and "Cb4" is 59. The highest key allowed is "G9", 127.
    const int key = (octave.value_or(0) + 1) * OCTAVE + pitch;
    if (!octave || key > HIGHEST_KEY)
        Refuse(name, "a key");
    return key;
}

Chord Chord::Parse(std::string_view tones) {
    Chord chord;
    chord.m_pitchClasses.clear();
    for (std::string_view tone : Split(tones)) {
        // Adding an octave first brings Cb from -1 to 11, where a plain remainder would stay
        // negative and match no key.
        chord.m_pitchClasses.push_back((TakePitch(tone) + OCTAVE) % OCTAVE);
        // Chord tones have no octave, so "C4" is turned down here.
        if (!tone.empty())
            Refuse(tones, "a chord");
    }
    if (chord.m_pitchClasses.empty())
        Refuse(tones, "a chord");
    return chord;
}

bool Chord::GetHasKey(int key) const {
    return std::ranges::count(m_pitchClasses, key % OCTAVE) > 0;
}

int Chord::GetKey(int lowestKey, int tone) const {
    int key = lowestKey;
    // The tone counts down only on keys of the chord. With C E G from 60, tone 3 passes 60, 64 and
    // 67 and stops at 72. The loop ends because a chord is never empty.
    while (!GetHasKey(key) || tone-- > 0)
        ++key;
    return key;
}

int Chord::GetRootKey(int lowestKey) const {
    // The first root at or above the key: from 65, a root of C gives 65 + (0 - 5 + 12) % 12 = 72.
    return lowestKey + (m_pitchClasses.front() - lowestKey % OCTAVE + OCTAVE) % OCTAVE;
}

Phrase Phrase::Parse(std::string_view text) {
    Phrase phrase;
    for (const std::string_view word : Split(text)) {
        // "C4 - - E4" is a step of length 3 and one of length 1. A "-" with nothing before it goes
        // to ParseStep, which refuses it.
        if (word == "-" && !phrase.m_steps.empty())
            ++phrase.m_steps.back().m_length;
        else if (word != "/")
            phrase.m_steps.push_back(ParseStep(word));
    }
    if (phrase.m_steps.empty())
        Refuse(text, "a phrase");
    return phrase;
}

} // namespace glyph
