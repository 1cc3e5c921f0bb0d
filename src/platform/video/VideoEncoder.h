// Writes one MP4 file, H.264 and AAC. The work is done by a module of its own, which is not loaded until a recording
// starts: FFmpeg would otherwise add hundreds of libraries to every launch.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace glyph {

struct VideoSettings {
    static constexpr int AUDIO_CHANNEL_COUNT = 2;

    // Both even.
    int m_width = 0;
    int m_height = 0;
    int m_fps = 0;
    int m_videoBitRate = 0;
    int m_sampleRate = 0;
    int m_audioBitRate = 0;
};

// Every operation throws std::runtime_error when it fails.
class VideoEncoder {
public:
    static std::unique_ptr<VideoEncoder> Open(const std::string& path, const VideoSettings& settings);

    virtual ~VideoEncoder() = default;

    // Four bytes a pixel, the top row first. Frame numbers must rise, and may skip.
    virtual void WriteFrame(std::span<const uint8_t> rgba, int64_t frameNumber) = 0;
    // Interleaved.
    virtual void WriteSamples(std::span<const float> samples) = 0;
    virtual void Finish() = 0;
};

extern "C" VideoEncoder* CreateVideoEncoder(const char* path, const VideoSettings& settings);

} // namespace glyph
