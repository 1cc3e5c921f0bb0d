// Takes frames and sound as they happen, and encodes them on a thread of its own.
#pragma once

#include "platform/video/VideoEncoder.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace glyph {

// A recording that fails, or is dropped unfinished, leaves no file.
class VideoRecorder {
public:
    VideoRecorder(std::filesystem::path path, const VideoSettings& settings);
    ~VideoRecorder();

    // Whether a frame that many seconds in would be a new one, and the encoder has room for it.
    bool GetWantsFrame(double seconds) const;
    void CommitFrame(std::span<const uint8_t> rgba, double seconds);
    // From any thread. Ignored once the recording is ending.
    void CommitSamples(std::span<const float> samples);

    // Blocks until the file is whole, and gives its path. Throws std::runtime_error.
    const std::filesystem::path& FinishWriting();

private:
    enum class Phase { RECORDING, FINISHING, DROPPED };

    struct Frame {
        std::vector<uint8_t> m_rgba;
        int64_t m_number;
    };

    int64_t GetFrameNumber(double seconds) const;
    void End(Phase phase);
    void Write();
    bool Encode();

    const std::filesystem::path m_path;
    const VideoSettings m_settings;
    int64_t m_lastFrameNumber = -1;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Phase m_phase = Phase::RECORDING;
    std::deque<Frame> m_frames;
    std::vector<float> m_samples;

    std::exception_ptr m_error;
    std::thread m_thread;
};

} // namespace glyph
