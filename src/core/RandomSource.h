// The general random source: for ids, new seeds and effects. It never decides anything inside a game, which has a
// generator of its own. One thread at a time.
#pragma once

#include <cstdint>
#include <string>

namespace glyph {

class Clock;

class RandomSource {
public:
    // Differs from run to run.
    RandomSource();
    explicit RandomSource(uint64_t seed) : m_state(seed) {}

    uint32_t Next();
    // From min up to but not including max; min when the range is empty.
    int Range(int min, int max);
    float Range(float min, float max) { return min + (max - min) * GetValue(); }
    // From 0 up to but not including 1.
    float GetValue();

private:
    uint64_t m_state;
};

// The current time and a random number: "5250000000000000000_417".
std::string GetUniqueID(const Clock& clock, RandomSource& random);

} // namespace glyph
