// Vibration through SDL, on the first device that can rumble. With none, it does nothing.
#pragma once

#include "platform/Haptics.h"

#include <memory>

namespace glyph {

class RumbleHaptics final : public Haptics {
public:
    RumbleHaptics();
    ~RumbleHaptics() override;

    void Shake(std::span<const Pulse> waveform) override;

private:
    struct Device;

    // Looked for at the first shake, to keep the search out of start-up.
    std::unique_ptr<Device> m_device;
};

} // namespace glyph
