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
        m_blockPosition = m_block.size();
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
    for (float& sample : samples) {
        if (m_blockPosition == m_block.size())
            RenderBlock();
        sample = m_block[m_blockPosition++];
    }
}

void Mixer::RenderBlock() {
    Advance(static_cast<double>(Synthesizer::BLOCK_FRAMES) / AUDIO_SAMPLE_RATE);
    const auto buses = m_stage.m_synthesizer->Render();
    for (size_t frame = 0; frame < Synthesizer::BLOCK_FRAMES; ++frame) {
        const float master = Glide(m_master);
        float left = 0;
        float right = 0;
        for (size_t group = 0; group < buses.size(); ++group) {
            const float gain = Glide(m_groups[group]) * master;
            left += buses[group].m_left[frame] * gain;
            right += buses[group].m_right[frame] * gain;
        }
        const float peak = std::max({std::abs(left), std::abs(right), CEILING});
        m_limiterGain = std::min(m_limiterGain + (1 - m_limiterGain) * LIMITER_RECOVERY, CEILING / peak);
        m_block[frame * AUDIO_CHANNELS] = left * m_limiterGain;
        m_block[frame * AUDIO_CHANNELS + 1] = right * m_limiterGain;
    }
    m_blockPosition = 0;
}

} // namespace glyph
