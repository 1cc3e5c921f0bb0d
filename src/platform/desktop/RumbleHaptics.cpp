/*
 * Plays a waveform as a single SDL rumble that lasts as long as all its pulses together. The first
 * Shake creates the Device, which starts SDL's haptic subsystem and keeps the first motor that
 * opens and accepts rumble. Later shakes reuse that Device, and do not search again if it found
 * none.
 */
#include "platform/desktop/RumbleHaptics.h"

#include <SDL.h>

#include <algorithm>

namespace glyph {
namespace {

// A rumble motor has not begun to turn in less.
constexpr int SHORTEST_RUMBLE_MILLISECONDS = 30;

} // namespace

struct RumbleHaptics::Device {
    Device() {
        for (int index = 0; m_hasSubsystem && !m_motor && index < SDL_NumHaptics(); ++index) {
            m_motor.reset(SDL_HapticOpen(index));
            if (m_motor && SDL_HapticRumbleInit(m_motor.get()) != 0)
                m_motor.reset();
        }
    }

    ~Device() {
        // Closed by hand, since members are destroyed after this body, when the subsystem would
        // already have been shut down.
        m_motor.reset();
        if (m_hasSubsystem)
            SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }

    bool m_hasSubsystem = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    std::unique_ptr<SDL_Haptic, decltype(&SDL_HapticClose)> m_motor{nullptr, SDL_HapticClose};
};

RumbleHaptics::RumbleHaptics() = default;
RumbleHaptics::~RumbleHaptics() = default;

// A rumble has one strength, so a waveform plays at its average.
void RumbleHaptics::Shake(std::span<const Pulse> waveform) {
    if (!m_device)
        m_device = std::make_unique<Device>();
    int milliseconds = 0;
    float energy = 0;
    // Each amplitude is weighted by its duration: 100 ms at full strength and 100 ms at none give
    // 200 ms at 0.5.
    for (const Pulse& pulse : waveform) {
        milliseconds += pulse.m_milliseconds;
        energy += static_cast<float>(pulse.m_milliseconds * std::clamp(pulse.m_amplitude, 0, MAX_AMPLITUDE));
    }
    if (m_device->m_motor && milliseconds > 0) {
        SDL_HapticRumblePlay(m_device->m_motor.get(), energy / static_cast<float>(milliseconds * MAX_AMPLITUDE),
                             std::max(milliseconds, SHORTEST_RUMBLE_MILLISECONDS));
    }
}

} // namespace glyph
