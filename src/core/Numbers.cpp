/*
 * Converts between number types by holding values at the ends of the range instead of overflowing,
 * and groups digits for display.
 */
#include "core/Numbers.h"

namespace glyph {

int64_t RoundToLong(double value) {
    // 2^63 is exact as a double, while the largest int64_t is not and would round up to it.
    constexpr double LIMIT = 0x1p63;
    if (std::isnan(value))
        return 0;
    if (std::abs(value) >= LIMIT)
        return value > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return std::llrint(value);
}

int RoundToInt(double value) {
    return ClampLongToInt(RoundToLong(value));
}

int ClampLongToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int64_t Factor(int64_t n) {
    int64_t product = n < 0 ? 0 : 1;
    for (int64_t factor = 2; factor <= n; ++factor) {
        // 21! is the first to overflow, so even a huge n leaves the loop by then.
        if (__builtin_mul_overflow(product, factor, &product))
            return std::numeric_limits<int64_t>::max();
    }
    return product;
}

std::string FormatNumber(int64_t value) {
    std::string text = std::to_string(value);
    const int firstDigit = value < 0 ? 1 : 0;
    // Stopping short of firstDigit keeps a comma from following the sign: "-123456" gets one at 4,
    // then position 1 ends the loop, giving "-123,456".
    for (int position = static_cast<int>(text.size()) - 3; position > firstDigit; position -= 3)
        text.insert(position, 1, ',');
    return text;
}

} // namespace glyph
