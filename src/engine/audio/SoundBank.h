// Every sound event as data, with the instruments, chords, parameters and volume groups that they name.
// assets/audio/README.md says what each field means.
#pragma once

#include "core/Json.h"
#include "core/OrderedMap.h"
#include "core/RecordFwd.h"
#include "engine/audio/Notation.h"

#include <filesystem>
#include <limits>
#include <map>
#include <optional>

namespace glyph {

// Something of the project's, named in an event. It keeps its source so that a misspelling is reported with its line.
struct BankReference {
    explicit operator bool() const { return !m_name.GetIsNull(); }

    Json m_name;
    size_t m_index = 0;
};

struct Instrument {
    static void Describe(RecordTable<Instrument>& table);

    int m_bank = 0;
    int m_preset = 0;
    int m_velocity = 90;
    float m_decibels = 0;
    float m_reverb = 0;
    // In octaves, from what the sound font has: of the low-pass filter, and of the lengths of attack and release.
    float m_brightness = 0;
    float m_attack = 0;
    float m_release = 0;
};

struct ParameterRange {
    static void Describe(RecordTable<ParameterRange>& table);

    BankReference m_parameter;
    float m_from = std::numeric_limits<float>::lowest();
    float m_to = std::numeric_limits<float>::max();
};

// Changes that grow from nothing to their full amount as a parameter crosses its range.
struct Variation : ParameterRange {
    static void Describe(RecordTable<Variation>& table);

    float m_tones = 0;
    float m_semitones = 0;
    float m_decibels = 0;
    float m_speed = 0;
    float m_steps = 0;
};

// One instrument playing one phrase.
struct SoundLayer {
    static void Describe(RecordTable<SoundLayer>& table);

    struct Key {
        int m_value = 60;
    };

    BankReference m_instrument;
    Phrase m_phrase;
    Key m_lowestKey;
    float m_delay = 0;
    float m_step = 0.1f;
    std::optional<float> m_hold;
    std::optional<int> m_stepLimit;
    float m_decibels = 0;
    float m_pan = 0;
    float m_bend = 0;
    float m_drift = 0;
    bool m_isLegato = false;
    std::vector<ParameterRange> m_conditions;
    std::vector<Variation> m_variations;
};

struct SoundEvent {
    static void Describe(RecordTable<SoundEvent>& table);

    // The project's first group and first parameter, unless they are named.
    BankReference m_group;
    BankReference m_chordParameter;
    bool m_loops = false;
    float m_decibels = 0;
    std::vector<SoundLayer> m_layers;
};

struct SoundBank {
    static void Describe(RecordTable<SoundBank>& table);

    // Reads project.json and events/*.json in an asset folder. Throws AssetError.
    static SoundBank Load(const std::filesystem::path& folder);

    std::optional<size_t> FindParameter(std::string_view name) const;
    std::optional<size_t> FindGroup(std::string_view name) const;

    std::string m_soundFont;
    std::vector<std::string> m_groups;
    std::vector<std::string> m_parameters;
    OrderedMap<std::string, Chord> m_chords;
    OrderedMap<std::string, Instrument> m_instruments;
    std::map<std::string, SoundEvent, std::less<>> m_events;
};

} // namespace glyph
