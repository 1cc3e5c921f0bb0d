// Values that change along a line of keys: curves of numbers, and gradients of colours.
#pragma once

#include "core/Enum.h"
#include "engine/math/Colour.h"

namespace glyph {

// BACK overshoots a little, ELASTIC wobbles, BOUNCE lands like a dropped ball, and STEP jumps at the very end.
NAMED_ENUM(Ease, LINEAR, SMOOTH, IN, OUT, BACK, BACK_IN, ELASTIC, BOUNCE, STEP);

// Maps 0 to 0 and 1 to 1; t is clamped.
float ApplyEase(Ease ease, float t);

template <class T>
class Keyframes {
public:
    struct Key {
        float m_time;
        T m_value;
        // How the value arrives here from the key before.
        Ease m_ease = Ease::LINEAR;
    };

    Keyframes() = default;
    // The keys must be in order of time.
    explicit Keyframes(std::vector<Key> keys) : m_keys(std::move(keys)) {}

    // "0: 0, 0.6: 1.2 out, 1: 1 smooth": a time, a value and an optional ease for each key. A lone value is constant.
    static Keyframes Parse(std::string_view text);

    // Holds the first and the last value beyond the ends, and is T{} with no keys.
    T Evaluate(float time) const {
        const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::m_time);
        if (next == m_keys.begin())
            return m_keys.empty() ? T{} : next->m_value;
        const Key& last = *(next - 1);
        if (next == m_keys.end())
            return last.m_value;
        return Lerp(last.m_value, next->m_value, ApplyEase(next->m_ease, InverseLerp(last.m_time, next->m_time, time)));
    }

    const std::vector<Key>& GetKeys() const { return m_keys; }

private:
    std::vector<Key> m_keys;
};

using Curve = Keyframes<float>;
using Gradient = Keyframes<Colour>;

// The keys of such a text with their values still unread.
std::vector<Keyframes<std::string_view>::Key> SplitKeys(std::string_view text);

} // namespace glyph
