// The device's vibration motor.
#pragma once

#include <span>

namespace glyph {

class Haptics {
public:
    static constexpr int MAX_AMPLITUDE = 255;

    struct Pulse {
        bool operator==(const Pulse&) const = default;

        int m_milliseconds;
        int m_amplitude;
    };

    virtual ~Haptics() = default;

    // Plays the pulses back to back, in place of whatever is playing, and returns at once.
    virtual void Shake(std::span<const Pulse> waveform) = 0;
    void Shake(Pulse pulse) { Shake(std::span(&pulse, 1)); }
};

} // namespace glyph
