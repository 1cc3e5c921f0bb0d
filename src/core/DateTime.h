// Moments in time, and the texts they are stored and sent as. The current one comes from a Clock (core/Clock.h).
#pragma once

#include "core/JsonCodec.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace glyph {

// Counts ticks of 100 nanoseconds. Any std::chrono duration of that size or more converts to it.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

enum class DateTimeKind { UNSPECIFIED, UTC, LOCAL };

// An instant of the years 1 to 9999. A local one also knows its zone's offset, which its calendar fields follow;
// comparisons and differences are always between instants. The default is the earliest one.
class DateTime {
public:
    DateTime() = default;

    // Throws std::out_of_range for a date that the calendar lacks.
    static DateTime FromUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromUnixTime(TimeSpan sinceEpoch);
    // The stored form: the instant's ticks since the year 1 in bits 0 to 61, and the kind above them. A local value
    // comes back in UTC. None when the ticks are out of range.
    static std::optional<DateTime> FromBinary(int64_t binary);

    int64_t ToBinary() const;
    TimeSpan GetUnixTime() const;
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime(std::chrono::seconds utcOffset) const;

    std::chrono::year_month_day GetCalendarDate() const;
    std::chrono::weekday GetDayOfWeek() const;
    TimeSpan GetTimeOfDay() const;
    // The midnight that began the day.
    DateTime GetDate() const { return *this - GetTimeOfDay(); }

    // The instant in UTC: "2026-12-18T09:30:00Z", with a fraction when there is one.
    std::string ToIsoString() const;

    // The result is held within the calendar's range.
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return m_sinceYearOne - other.m_sinceYearOne; }
    bool operator==(DateTime other) const { return m_sinceYearOne == other.m_sinceYearOne; }
    std::strong_ordering operator<=>(DateTime other) const {
        return m_sinceYearOne.count() <=> other.m_sinceYearOne.count();
    }

private:
    std::chrono::sys_days GetWallDay() const;

    TimeSpan m_sinceYearOne{};
    std::chrono::seconds m_utcOffset{};
    DateTimeKind m_kind = DateTimeKind::UNSPECIFIED;
};

// Reads a server's time: ISO 8601, "12/18/2026 09:30:00" or "Fri, 18 Dec 2026 09:30:00 GMT". No zone means UTC.
std::optional<DateTime> FromJSTime(std::string_view text);

// Time stamps are stored as the decimal text of the binary form. Old saves may hold a date text instead.
std::string ToTimeStamp(DateTime time);
std::optional<DateTime> ParseDateTime(std::string_view text);

// Days, hours, minutes and seconds: "1.02:03:04.5000000". The days and the fraction are left out when they are zero.
std::string FormatTimeSpan(TimeSpan span);
std::optional<TimeSpan> ParseTimeSpan(std::string_view text);

// Hours, minutes and seconds, less any whole days: "7:05:09".
std::string FormatCountdown(TimeSpan span);

// "Friday - Dec 18".
std::string PrettyPrintDate(DateTime time);

DateTime StartOfWeek(DateTime time, std::chrono::weekday firstDay);

template <>
struct JsonCodec<DateTime> {
    static constexpr bool OMITS_ZERO = true;
    static Json Write(DateTime value, JsonForm form);
    static void Read(const Json& json, DateTime& value, JsonForm form);
};

} // namespace glyph
