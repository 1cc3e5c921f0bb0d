/*
 * Steps the generator's 48-bit state and turns it into doubles, whole numbers and floats. Each
 * draw advances m_seed through next(int): Next() steps it twice, and either Range calls Next()
 * once, even for an empty range, so replays stay in step.
 */
#include "rules/words/CustomRandom.h"

#include "core/Clock.h"

#include <cmath>

namespace glyph {
namespace {

constexpr int64_t MULTIPLIER = 25214903917;
constexpr int64_t INCREMENT = 11;
constexpr int STATE_BITS = 48;

// Unlike std::clamp, it has an answer for an empty range.
template <class T>
T Hold(T value, T min, T max) {
    return value < min ? min : std::min(value, max);
}

} // namespace

Json JsonCodec<CustomRandom>::Write(const CustomRandom& random, JsonForm form) {
    Json json = Json::Object{{"a", MULTIPLIER}, {"c", INCREMENT}};
    if (random.m_seed != 0 || form != JsonForm::DIALECT)
        json.Set("seed", random.m_seed);
    return json;
}

void JsonCodec<CustomRandom>::Read(const Json& json, CustomRandom& random, JsonForm) {
    if (!json.GetIsObject())
        json.Refuse("a generator must be an object");
    // Write may leave out a zero seed, so a null one reads as 0.
    random.m_seed = json["seed"].GetIsNull() ? 0 : json["seed"].AsLong();
}

uint32_t CustomRandom::GetClockSeed(const Clock& clock) {
    const auto seed = static_cast<uint32_t>(clock.GetUtcNow().ToBinary());
    return seed == UINT32_MAX ? 0 : seed;
}

CustomRandom::CustomRandom(int64_t seed) : m_seed(seed) {
    if (seed < 0)
        throw std::invalid_argument("Bad seed");
}

int CustomRandom::next(int bits) {
    // Unsigned overflow wraps at 64 bits, which leaves the low 48 bits right.
    const uint64_t state = static_cast<uint64_t>(m_seed) * MULTIPLIER + INCREMENT;
    m_seed = static_cast<int64_t>(state & ((uint64_t{1} << STATE_BITS) - 1));
    return static_cast<int>(m_seed >> (STATE_BITS - bits));
}

double CustomRandom::Next() {
    // Two statements fix the order of the steps; 26 and 27 bits make the 53 a double holds.
    const int64_t high = next(26);
    const int64_t low = next(27);
    return static_cast<double>((high << 27) + low) * 0x1p-53;
}

int CustomRandom::Range(int min, int max) {
    // For Range(0, 3), offsets up to 0.5 give 0, those below 1.5 give 1, and the rest give 2,
    // since a rounded 3 is held at 2.
    const auto offset = static_cast<float>(Next() * static_cast<double>(int64_t{max} - min));
    return static_cast<int>(Hold<int64_t>(min + std::llrint(offset), min, int64_t{max} - 1));
}

float CustomRandom::Range(float min, float max) {
    // Range(0.0f, 4.0f) turns a draw of 3.6 into 3.
    return Hold(static_cast<float>(Next() * (max - min)) + min, min, max - 1);
}

} // namespace glyph
