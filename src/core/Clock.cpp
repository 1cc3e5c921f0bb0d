/*
 * Reads the system's time and zone, and finds local midnight from a clock's two virtual readings.
 */
#include "core/Clock.h"

#include <ctime>

namespace glyph {

DateTime Clock::GetLocalDate() const {
    const DateTime now = GetLocalNow();
    const DateTime midnight = now.GetDate();
    // GetDate used the present offset. With +2h now but +1h at midnight, it gives 22:00 UTC, and
    // adding the 1h difference gives 23:00.
    return ToLocalTime(midnight + (GetUtcOffset(now) - GetUtcOffset(midnight)));
}

DateTime SystemClock::GetUtcNow() const {
    return DateTime::FromUnixTime(std::chrono::floor<TimeSpan>(std::chrono::system_clock::now().time_since_epoch()));
}

std::chrono::seconds SystemClock::GetUtcOffset(DateTime instant) const {
    const std::time_t time = std::chrono::floor<std::chrono::seconds>(instant.GetUnixTime()).count();
    std::tm fields{};
    localtime_r(&time, &fields);
    return std::chrono::seconds(fields.tm_gmtoff);
}

} // namespace glyph
