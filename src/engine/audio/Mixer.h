// Runs the playing sounds and mixes their groups into one stereo stream. The main thread and the device's thread share
// it, and each holds Lock() around anything it does here or to a playback.
#pragma once

#include "engine/audio/Playback.h"

#include <mutex>

namespace glyph {

class Mixer {
public:
    // The limiter holds the mix under this.
    static constexpr float CEILING = 0.9f;

    // What is heard glides to what was set, since a step in volume is a click.
    struct Fader {
        float m_volume = 1;
        float m_heard = 1;
    };

    explicit Mixer(SoundBank bank);

    [[nodiscard]] std::unique_lock<std::mutex> Lock() { return std::unique_lock(m_mutex); }

    Stage& GetStage() { return m_stage; }
    // Logs an error when the project has no such parameter.
    std::optional<size_t> FindParameter(std::string_view name) const;
    Fader& GetGroupFader(size_t group) { return m_groups[group]; }
    Fader& GetMasterFader() { return m_master; }

    void Start(const std::shared_ptr<Playback>& playback);

    // Lets time pass with nothing rendered.
    void Skip(double seconds);
    // Fills interleaved stereo samples.
    void Render(Synthesizer& synthesizer, std::span<float> samples);

private:
    void Advance(double seconds);
    void RenderBlocks(size_t count);
    void Mix(std::span<const Synthesizer::Bus> buses, size_t frames);
    void Limit(size_t frames);

    std::mutex m_mutex;
    Stage m_stage;
    std::vector<std::shared_ptr<Playback>> m_playing;
    std::vector<Fader> m_groups;
    Fader m_master;
    float m_limiterGain = 1;
    // The blocks rendered last, of which the samples from m_blockPosition on are still to be heard.
    std::array<float, Synthesizer::BLOCK_FRAMES * Synthesizer::MAX_BLOCKS * AUDIO_CHANNELS> m_blocks{};
    size_t m_blocksEnd = 0;
    size_t m_blockPosition = 0;
};

} // namespace glyph
