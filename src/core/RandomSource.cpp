/*
 * Produces numbers from a 64-bit state that advances on every draw; ranges, fractions and ids are
 * all derived from Next.
 */
#include "core/RandomSource.h"

#include "core/Clock.h"

#include <random>

namespace glyph {

RandomSource::RandomSource() {
    std::random_device device;
    m_state = uint64_t{device()} << 32 | device();
}

// SplitMix64: one word of state, and the same numbers from a seed on every platform.
uint32_t RandomSource::Next() {
    uint64_t bits = m_state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return static_cast<uint32_t>((bits ^ bits >> 31) >> 32);
}

int RandomSource::Range(int min, int max) {
    // Widened first, since max - min can overflow an int.
    const uint64_t width = std::max<int64_t>(int64_t{max} - min, 0);
    // Scales the draw by the width and keeps the upper half: a draw of 2^31 with a width of 1000
    // gives 500. An empty range still uses up a draw.
    return static_cast<int>(min + static_cast<int64_t>(Next() * width >> 32));
}

float RandomSource::GetValue() {
    // Keeps 24 bits, which a float holds exactly, so the largest result is 1 - 2^-24 and nothing
    // rounds up to 1.
    return static_cast<float>(Next() >> 8) * 0x1p-24f;
}

std::string GetUniqueID(const Clock& clock, RandomSource& random) {
    return fmt::format("{}_{}", clock.GetUtcNow().ToBinary(), random.Range(0, 1000));
}

} // namespace glyph
