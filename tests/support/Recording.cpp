/*
 * Folds the stereo mix to mono as it arrives, keeping the greatest sample of either channel, and
 * works out each measure from those when asked. Loudness comes from a sliding window, and pitch
 * from a Fourier transform whose bins are gathered into MIDI keys.
 */
#include "support/Recording.h"

#include "engine/audio/AudioFormat.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>

namespace glyph {
namespace {

constexpr size_t SPECTRUM_SIZE = 32768;
constexpr int KEY_COUNT = 128;

// Splits into even and odd samples by doubling the stride, so no samples are copied. The size has
// to be a power of two.
std::vector<std::complex<double>> Transform(std::span<const float> samples, size_t size, size_t stride = 1) {
    if (size == 1)
        return {samples[0]};
    auto bins = Transform(samples, size / 2, stride * 2);
    const auto odd = Transform(samples.subspan(stride), size / 2, stride * 2);
    bins.resize(size);
    for (size_t i = 0; i < size / 2; ++i) {
        const auto turned = odd[i] * std::polar(1.0, -2 * std::numbers::pi * i / size);
        // The upper half is written first, because it needs bins[i] before the next line changes
        // it.
        bins[i + size / 2] = bins[i] - turned;
        bins[i] += turned;
    }
    return bins;
}

} // namespace

void Recording::Append(std::span<const float> mix) {
    // Samples are read in pairs, so the mix has to hold an even number.
    for (size_t i = 0; i < mix.size(); i += 2) {
        m_mono.push_back((mix[i] + mix[i + 1]) / 2);
        m_greatestSample = std::max({m_greatestSample, std::abs(mix[i]), std::abs(mix[i + 1])});
    }
}

double Recording::GetPeak() const {
    // The small term keeps silence finite, at -200.
    return 20 * std::log10(m_greatestSample + 1e-10);
}

double Recording::GetLoudness() const {
    constexpr size_t WINDOW = AUDIO_SAMPLE_RATE / 10;
    double energy = 0;
    double greatest = 1e-20;
    for (size_t i = 0; i < m_mono.size(); ++i) {
        // A running sum: each sample's energy enters and the one a window earlier leaves.
        energy += m_mono[i] * m_mono[i] - (i < WINDOW ? 0 : m_mono[i - WINDOW] * m_mono[i - WINDOW]);
        greatest = std::max(greatest, energy);
    }
    return 10 * std::log10(greatest / WINDOW);
}

std::vector<double> Recording::GetKeyEnergies() const {
    std::vector<float> samples = m_mono;
    // A shorter recording is padded with silence, a longer one cut.
    samples.resize(SPECTRUM_SIZE);
    const auto bins = Transform(samples, SPECTRUM_SIZE);
    std::vector<double> energies(KEY_COUNT);
    // Bin 0 is left out, as 0 Hz has no logarithm.
    for (size_t bin = 1; bin < SPECTRUM_SIZE / 2; ++bin) {
        const double hertz = static_cast<double>(bin) * AUDIO_SAMPLE_RATE / SPECTRUM_SIZE;
        // 440 Hz falls on key 69 and 880 Hz on 81; what lies beyond the keys counts towards the
        // first or last.
        energies[std::clamp<long>(std::lround(69 + 12 * std::log2(hertz / 440)), 0, KEY_COUNT - 1)] +=
            std::norm(bins[bin]);
    }
    const double total = std::accumulate(energies.begin(), energies.end(), 1e-20);
    for (double& energy : energies)
        energy /= total;
    return energies;
}

int Recording::GetStrongestKey() const {
    const std::vector<double> energies = GetKeyEnergies();
    return static_cast<int>(std::ranges::max_element(energies) - energies.begin());
}

} // namespace glyph
