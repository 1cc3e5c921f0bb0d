// The system's default sound output, through SDL.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace glyph {

class AudioDevice {
public:
    // Fills interleaved stereo samples, on the device's own thread.
    using Source = std::function<void(std::span<float>)>;

    // Null when the machine has no device. The source is not called once the result is destroyed.
    static std::unique_ptr<AudioDevice> Open(Source source);

    ~AudioDevice();
    // Paused, the source is not called.
    void SetPaused(bool paused);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    explicit AudioDevice(Source source) : m_source(std::move(source)) {}

    Source m_source;
    uint32_t m_id = 0;
};

} // namespace glyph
