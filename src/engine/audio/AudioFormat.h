// The one format of the mix: interleaved stereo floats.
#pragma once

namespace glyph {

constexpr int AUDIO_SAMPLE_RATE = 48000;
constexpr int AUDIO_CHANNELS = 2;

} // namespace glyph
