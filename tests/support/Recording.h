// A stretch of the audio mix, and the measures that tests take of it.
#pragma once

#include <span>
#include <vector>

namespace glyph {

struct Recording {
    // Takes interleaved stereo.
    void Append(std::span<const float> mix);

    // In decibels below full scale: of the greatest sample, and of the loudest tenth of a second.
    double GetPeak() const;
    double GetLoudness() const;
    // The energy within half a semitone of each MIDI key, over the first two thirds of a second, as shares of the
    // whole.
    std::vector<double> GetKeyEnergies() const;
    int GetStrongestKey() const;

    std::vector<float> m_mono;
    float m_greatestSample = 0;
};

} // namespace glyph
