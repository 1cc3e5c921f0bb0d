// Rounding, clamping and the way numbers are shown to the player.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>

namespace glyph {

// Halves go to the even neighbour. A value beyond the range gives the nearest end of it, and NaN gives 0.
int64_t RoundToLong(double value);
int RoundToInt(double value);

int ClampLongToInt(int64_t value);

// The sum, held at the ends of the range: for totals whose terms come from a file or a peer.
template <std::signed_integral T>
T AddSaturating(T a, T b) {
    T sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return sum;
}

// The difference, held at the ends of the range in the same way.
template <std::signed_integral T>
T SubtractSaturating(T a, T b) {
    T difference;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return difference;
}

// The factorial; 0 for a negative number, and the largest number for one above 20, whose factorial is larger still.
int64_t Factor(int64_t n);

// No decimals, and a comma every three digits: "1,200,000".
std::string FormatNumber(int64_t value);
template <std::floating_point T>
std::string FormatNumber(T value) {
    return FormatNumber(RoundToLong(value));
}

} // namespace glyph
