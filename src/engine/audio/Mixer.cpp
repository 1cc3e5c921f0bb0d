#include "engine/audio/Mixer.h"

#include "core/Log.h"

#include <algorithm>
#include <cmath>

namespace glyph {
namespace {

// For each frame: a fader crosses its range in 20 ms, and the limiter lets go over some 200 ms.
constexpr float FADER_STEP = 1 / (0.02f * AUDIO_SAMPLE_RATE);
constexpr float LIMITER_RECOVERY = 1 / (0.2f * AUDIO_SAMPLE_RATE);

float Glide(Mixer::Fader& fader) {
    return fader.m_heard += std::clamp(fader.m_volume - fader.m_heard, -FADER_STEP, FADER_STEP);
}

} // namespace

Mixer::Mixer(SoundBank bank) : m_stage{std::move(bank)}, m_groups(m_stage.m_bank.m_groups.size()) {
    m_stage.m_globals.resize(m_stage.m_bank.m_parameters.size());
}

std::optional<size_t> Mixer::FindParameter(std::string_view name) const {
    const auto parameter = m_stage.m_bank.FindParameter(name);
    if (!parameter)
        Log::Error("There is no sound parameter {}", name);
    return parameter;
}

void Mixer::Start(const std::shared_ptr<Playback>& playback) {
    playback->Start();
    if (std::ranges::find(m_playing, playback) == m_playing.end())
        m_playing.push_back(playback);
}

void Mixer::Advance(double seconds) {
    for (const auto& playback : m_playing)
        playback->Advance(seconds);
    std::erase_if(m_playing, [](const auto& playback) { return playback->GetState() == PlaybackState::STOPPED; });
}

void Mixer::Skip(double seconds) {
    if (Synthesizer* synthesizer = std::exchange(m_stage.m_synthesizer, nullptr)) {
        synthesizer->Silence();
        m_blockPosition = m_blocksEnd = 0;
        for (const auto& playback : m_playing)
            playback->ForgetVoices();
    }
    Advance(seconds);
}

void Mixer::Render(Synthesizer& synthesizer, std::span<float> samples) {
    if (!std::exchange(m_stage.m_synthesizer, &synthesizer)) {
        // Nothing was being heard, and a muted game must not begin with a blip.
        m_master.m_heard = m_master.m_volume;
        for (Fader& group : m_groups)
            group.m_heard = group.m_volume;
    }
    constexpr size_t BLOCK_SAMPLES = Synthesizer::BLOCK_FRAMES * AUDIO_CHANNELS;
    while (!samples.empty()) {
        // Only as many blocks as these samples need, so that a change made before the next call is heard where it
        // would be if every block were rendered alone.
        if (m_blockPosition == m_blocksEnd)
            RenderBlocks(std::min((samples.size() + BLOCK_SAMPLES - 1) / BLOCK_SAMPLES, Synthesizer::MAX_BLOCKS));
        const size_t count = std::min(samples.size(), m_blocksEnd - m_blockPosition);
        std::copy_n(m_blocks.begin() + static_cast<std::ptrdiff_t>(m_blockPosition), count, samples.begin());
        m_blockPosition += count;
        samples = samples.subspan(count);
    }
}

void Mixer::RenderBlocks(size_t count) {
    for (size_t block = 0; block < count; ++block) {
        Advance(static_cast<double>(Synthesizer::BLOCK_FRAMES) / AUDIO_SAMPLE_RATE);
        m_stage.m_synthesizer->AskForBlock();
    }
    const size_t frames = count * Synthesizer::BLOCK_FRAMES;
    Mix(m_stage.m_synthesizer->TakeBlocks(), frames);
    Limit(frames);
    m_blockPosition = 0;
    m_blocksEnd = frames * AUDIO_CHANNELS;
}

void Mixer::Mix(std::span<const Synthesizer::Bus> buses, size_t frames) {
    const bool isGliding =
        m_master.m_heard != m_master.m_volume ||
        std::ranges::any_of(m_groups, [](const Fader& group) { return group.m_heard != group.m_volume; });
    if (isGliding) {
        for (size_t frame = 0; frame < frames; ++frame) {
            const float master = Glide(m_master);
            float left = 0;
            float right = 0;
            for (size_t group = 0; group < buses.size(); ++group) {
                const float gain = Glide(m_groups[group]) * master;
                left += buses[group].m_left[frame] * gain;
                right += buses[group].m_right[frame] * gain;
            }
            m_blocks[frame * AUDIO_CHANNELS] = left;
            m_blocks[frame * AUDIO_CHANNELS + 1] = right;
        }
        return;
    }
    // At rest, each group's gain is worked out once for all the frames; the sums are the same, in the same order.
    std::fill_n(m_blocks.begin(), frames * AUDIO_CHANNELS, 0.0f);
    for (size_t group = 0; group < buses.size(); ++group) {
        const float gain = m_groups[group].m_heard * m_master.m_heard;
        for (size_t frame = 0; frame < frames; ++frame) {
            m_blocks[frame * AUDIO_CHANNELS] += buses[group].m_left[frame] * gain;
            m_blocks[frame * AUDIO_CHANNELS + 1] += buses[group].m_right[frame] * gain;
        }
    }
}

void Mixer::Limit(size_t frames) {
    const auto samples = std::span(m_blocks).first(frames * AUDIO_CHANNELS);
    // At rest, and with nothing over the ceiling, the limiter leaves every sample as it is and stays at rest.
    if (m_limiterGain == 1 && std::ranges::all_of(samples, [](float sample) { return std::abs(sample) <= CEILING; }))
        return;
    for (size_t frame = 0; frame < frames; ++frame) {
        float& left = samples[frame * AUDIO_CHANNELS];
        float& right = samples[frame * AUDIO_CHANNELS + 1];
        const float peak = std::max({std::abs(left), std::abs(right), CEILING});
        m_limiterGain = std::min(m_limiterGain + (1 - m_limiterGain) * LIMITER_RECOVERY, CEILING / peak);
        left *= m_limiterGain;
        right *= m_limiterGain;
    }
}

} // namespace glyph
