// A set of named animation states, read from assets/clips and shared by every animator that plays it. docs/clips.md
// gives the language.
#pragma once

#include "engine/math/Curve.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Event.h"

#include <filesystem>
#include <map>

namespace glyph {

// The keys of one field. How they read depends on the field, which is only known once there is a node to animate.
class Track {
public:
    // One of the two is filled: numbers, vectors and colours blend, and anything else jumps at its keys.
    struct Values {
        Keyframes<Vec4> m_blended;
        std::vector<std::pair<float, ComponentType::Setter>> m_steps;
    };

    Track(int channel, std::string keys) : m_channel(channel), m_keys(std::move(keys)) {}

    // A position in the set's channels.
    int GetChannel() const { return m_channel; }
    float GetLength() const;
    // Throws std::invalid_argument when the keys do not suit the field.
    const Values& ReadFor(const ComponentType::FieldInfo& field) const;

private:
    int m_channel;
    std::string m_keys;
    mutable std::map<const ComponentType::FieldInfo*, Values> m_values;
};

struct ClipTransition {
    struct Condition {
        // "selected", "!selected", "level = 2", "level != 2", "speed > 0.5" or "speed < 0.5".
        static Condition Parse(std::string_view text);
        bool GetIsMetBy(float value) const;

        std::string m_parameter;
        char m_comparison;
        float m_operand;
    };

    std::string m_target;
    std::vector<Condition> m_conditions;
    bool m_waitsForEnd = false;
};

struct ClipState {
    struct TimedEvent {
        float m_time;
        std::vector<Event::Call> m_calls;
    };

    std::string m_name;
    int m_layer = 0;
    float m_length = 0;
    float m_fade = 0;
    bool m_loops = false;
    // When named, the keys lie along this parameter instead of along time.
    std::string m_blendParameter;
    std::vector<Track> m_tracks;
    // In order of time.
    std::vector<TimedEvent> m_events;
    std::vector<ClipTransition> m_exits;
    // Taken from any other state of the layer.
    std::optional<ClipTransition> m_entry;
};

struct ClipSet {
    // One field of one node.
    struct Channel {
        std::string m_path;
        // Empty for whichever component has the field.
        std::string m_class;
        std::string m_field;
        bool m_isOptional;
    };

    // Throws AssetError.
    static const ClipSet& Get(std::string_view name);
    // As if it were the content of a file of that name.
    static void AddText(std::filesystem::path name, std::string xml);
    // Reads every set, and throws AssetError at the first mistake.
    static void CheckAll();

    const ClipState* FindState(std::string_view name) const;

    std::string m_name;
    bool m_isRealTime = false;
    std::vector<Channel> m_channels;
    // A layer begins in the first of its states.
    std::vector<ClipState> m_states;
    int m_layerCount = 0;
};

} // namespace glyph
