// A game's only random source: a 48-bit linear congruential generator that is saved with the game. Two devices replay
// each other's games, so every draw is fixed to the bit, uneven ranges included.
#pragma once

#include "core/JsonCodec.h"

#include <cstdint>

namespace glyph {

class Clock;

class CustomRandom {
public:
    // A seed for a game that was given none: the low 32 bits of the time.
    static uint32_t GetClockSeed(const Clock& clock);

    CustomRandom() = default;
    // Throws std::invalid_argument when the seed is negative.
    explicit CustomRandom(int64_t seed);

    // One step; the top bits of the new state.
    int next(int bits);
    // In [0, 1).
    double Next();
    // From min to max - 1. The draw is rounded to nearest, so min comes half as often as the rest, and max - 1 half as
    // often again.
    int Range(int min, int max);
    // From min to max - 1, as for whole numbers.
    float Range(float min, float max);

    bool operator==(const CustomRandom&) const = default;

private:
    friend struct JsonCodec<CustomRandom>;

    int64_t m_seed = 0;
};

// Not a field table, because the document names the generator's two constants ahead of its one field.
template <>
struct JsonCodec<CustomRandom> {
    static Json Write(const CustomRandom& random, JsonForm form);
    static void Read(const Json& json, CustomRandom& random, JsonForm form);
};

} // namespace glyph
