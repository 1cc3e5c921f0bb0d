/*
 * Queues frames and samples under a mutex, while one thread takes them out and feeds the encoder.
 * The phase leaves RECORDING once, for FINISHING or DROPPED, and tells the thread whether to
 * complete the file or give up. Both endings join the thread, after which its error can be read
 * without the lock.
 */
#include "platform/video/VideoRecorder.h"

#include <cmath>

namespace glyph {
namespace {

// A slow machine drops frames rather than filling its memory.
constexpr size_t MAX_WAITING_FRAMES = 30;

} // namespace

// The thread starts at once and uses the other members, so m_thread must stay the last one
// declared.
VideoRecorder::VideoRecorder(std::filesystem::path path, const VideoSettings& settings)
    : m_path(std::move(path)), m_settings(settings), m_thread([this] { Write(); }) {}

VideoRecorder::~VideoRecorder() {
    // After FinishWriting this changes nothing, as the phase has already left RECORDING.
    End(Phase::DROPPED);
}

int64_t VideoRecorder::GetFrameNumber(double seconds) const {
    // At 30 frames a second, 1.01 seconds is 30.3 and so frame 30, the same as 1.0 seconds.
    return std::llround(seconds * m_settings.m_fps);
}

bool VideoRecorder::GetWantsFrame(double seconds) const {
    const std::scoped_lock lock(m_mutex);
    return m_phase == Phase::RECORDING && GetFrameNumber(seconds) > m_lastFrameNumber &&
           m_frames.size() < MAX_WAITING_FRAMES;
}

void VideoRecorder::CommitFrame(std::span<const uint8_t> rgba, double seconds) {
    // Numbers must rise for the encoder, so a repeated one is dropped. m_lastFrameNumber is
    // written outside the lock: call this and GetWantsFrame from the same thread.
    if (GetFrameNumber(seconds) <= m_lastFrameNumber)
        return;
    m_lastFrameNumber = GetFrameNumber(seconds);
    Frame frame{{rgba.begin(), rgba.end()}, m_lastFrameNumber};
    const std::scoped_lock lock(m_mutex);
    m_frames.push_back(std::move(frame));
    m_changed.notify_one();
}

void VideoRecorder::CommitSamples(std::span<const float> samples) {
    const std::scoped_lock lock(m_mutex);
    if (m_phase == Phase::RECORDING)
        m_samples.insert(m_samples.end(), samples.begin(), samples.end());
}

const std::filesystem::path& VideoRecorder::FinishWriting() {
    End(Phase::FINISHING);
    if (m_error)
        std::rethrow_exception(m_error);
    return m_path;
}

void VideoRecorder::End(Phase phase) {
    {
        const std::scoped_lock lock(m_mutex);
        if (m_phase == Phase::RECORDING)
            m_phase = phase;
    }
    m_changed.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void VideoRecorder::Write() {
    try {
        if (Encode())
            return;
    } catch (const std::exception&) {
        m_error = std::current_exception();
    }
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
    // Nobody will empty the queues any more, so this stops new frames and samples from being
    // wanted.
    const std::scoped_lock lock(m_mutex);
    m_phase = Phase::DROPPED;
}

// False when the recording was dropped.
bool VideoRecorder::Encode() {
    const auto encoder = VideoEncoder::Open(m_path, m_settings);
    for (;;) {
        std::unique_lock lock(m_mutex);
        // Samples alone do not wake the thread; they wait for the next frame or the end.
        m_changed.wait(lock, [this] { return m_phase != Phase::RECORDING || !m_frames.empty(); });
        if (m_phase == Phase::DROPPED)
            return false;
        const auto samples = std::exchange(m_samples, {});
        std::optional<Frame> frame;
        if (!m_frames.empty()) {
            frame = std::move(m_frames.front());
            m_frames.pop_front();
        }
        // Encoding is slow, and must not hold up those who commit.
        lock.unlock();

        encoder->WriteSamples(samples);
        // Without a frame the phase must be FINISHING and the queue empty, so these were the last
        // samples.
        if (!frame)
            break;
        encoder->WriteFrame(frame->m_rgba, frame->m_number);
    }
    encoder->Finish();
    return true;
}

} // namespace glyph
