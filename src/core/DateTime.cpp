/*
 * Converts instants and spans to and from calendar fields, stored numbers, texts and JSON. An
 * instant is a tick count from the start of year 1, and the zone offset is added only when
 * calendar fields are asked for. Parsing tries a list of formats, each through ParseWithFormat,
 * which ends in FromUtc. Sums pass through operator+, which holds them between the first tick of
 * year 1 and the last of year 9999.
 */
#include "core/DateTime.h"

#include "core/Strings.h"

#include <ctime>

namespace glyph {
namespace {

using namespace std::chrono;

constexpr sys_days YEAR_ONE = year(1) / January / 1;
// sys_days() is 1970-01-01, so this is the 719162 days from year 1 to the Unix epoch, in ticks.
constexpr TimeSpan UNIX_EPOCH = sys_days() - YEAR_ONE;
// One tick before the year 10000 begins.
constexpr TimeSpan LATEST = sys_days(year(10000) / January / 1) - YEAR_ONE - TimeSpan(1);
constexpr int KIND_SHIFT = 62;
constexpr size_t FRACTION_DIGITS = 7;

// Entry 0 is empty because chrono counts months from 1.
constexpr std::string_view MONTHS[] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view WEEKDAYS[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Longest first, since the start of a long form fits a shorter one.
constexpr const char* DATE_FORMATS[] = {
    "%Y-%m-%dT%H:%M:%S",    "%Y-%m-%d %H:%M:%S", "%Y-%m-%dT%H:%M",        "%Y-%m-%d %H:%M", "%Y-%m-%d",
    "%m/%d/%Y %I:%M:%S %p", "%m/%d/%Y %H:%M:%S", "%a, %d %b %Y %H:%M:%S", "%m/%d/%Y"};

// Takes a leading ".125" off the text.
TimeSpan TakeFraction(std::string_view& text) {
    if (!text.starts_with('.'))
        return {};
    const size_t end = std::min(text.find_first_not_of("0123456789", 1), text.size());
    std::string digits(text.substr(1, end - 1));
    // Padding or cutting to seven digits makes the number a count of ticks: "125" becomes
    // "1250000", or 0.125 seconds. Digits past the seventh are lost.
    digits.resize(FRACTION_DIGITS, '0');
    text.remove_prefix(end);
    return TimeSpan(*ParseNumber<int64_t>(digits));
}

std::optional<seconds> ParseZone(std::string_view text) {
    if (text.empty() || text == "GMT" || text == "UTC")
        return seconds(0);
    const std::string zone(text);
    std::tm fields{};
    const char* end = strptime(zone.c_str(), "%z", &fields);
    // The zone has to use up the whole text, so trailing words make the date fail. "+02:00" gives
    // 7200 seconds.
    return end && *end == '\0' ? std::optional(seconds(fields.tm_gmtoff)) : std::nullopt;
}

std::optional<DateTime> ParseWithFormat(const std::string& text, const char* format) {
    std::tm fields{};
    const char* end = strptime(text.c_str(), format, &fields);
    if (!end)
        return std::nullopt;
    // strptime stops at the first character its format does not cover. What is left may hold a
    // fraction and then a zone, in that order.
    std::string_view rest = end;
    const TimeSpan fraction = TakeFraction(rest);
    const auto offset = ParseZone(Trim(rest));
    if (!offset)
        return std::nullopt;
    try {
        // tm counts years from 1900 and months from 0. strptime lets 30 February through; FromUtc
        // throws for it, which becomes none here.
        const auto wall = DateTime::FromUtc(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                                            fields.tm_min, fields.tm_sec);
        // The fields are wall time in the text's zone, so the offset comes off: 09:30 at +02:00 is
        // 07:30 UTC.
        return wall + (fraction - *offset);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

} // namespace

// Only the date is checked. Hours, minutes and seconds are simply added, so a second of 60 runs
// into the next minute.
DateTime DateTime::FromUtc(int year, int month, int day, int hour, int minute, int second) {
    const auto date = std::chrono::year(year) / month / day;
    if (!date.ok() || year < 1 || year > 9999)
        throw std::out_of_range(fmt::format("There is no date {}-{}-{}", year, month, day));
    return FromUnixTime(sys_days(date).time_since_epoch() + hours(hour) + minutes(minute) + seconds(second));
}

DateTime DateTime::FromUnixTime(TimeSpan sinceEpoch) {
    // Starts from the default instant, tick 0 of year 1, marked as UTC. A time before year 1 is
    // held at that tick.
    return DateTime().ToUniversalTime() + UNIX_EPOCH + sinceEpoch;
}

std::optional<DateTime> DateTime::FromBinary(int64_t binary) {
    // Unsigned, so that the shift below brings down the top two bits without copies of the sign.
    // Kinds 1, 2 and 3 all come back as UTC, since no offset is stored.
    const auto bits = static_cast<uint64_t>(binary);
    DateTime time;
    time.m_sinceYearOne = TimeSpan(bits & ((uint64_t{1} << KIND_SHIFT) - 1));
    time.m_kind = bits >> KIND_SHIFT == 0 ? DateTimeKind::UNSPECIFIED : DateTimeKind::UTC;
    return time.m_sinceYearOne <= LATEST ? std::optional(time) : std::nullopt;
}

int64_t DateTime::ToBinary() const {
    // LOCAL is 2, which sets the top bit, so a local time is stored as a negative number.
    return m_sinceYearOne.count() | static_cast<int64_t>(static_cast<uint64_t>(m_kind) << KIND_SHIFT);
}

TimeSpan DateTime::GetUnixTime() const {
    return m_sinceYearOne - UNIX_EPOCH;
}

DateTime DateTime::ToUniversalTime() const {
    // Changes no ticks: the instant stays, and only the offset and kind are replaced.
    DateTime time = ToLocalTime(seconds(0));
    time.m_kind = DateTimeKind::UTC;
    return time;
}

DateTime DateTime::ToLocalTime(seconds utcOffset) const {
    DateTime time = *this;
    time.m_utcOffset = utcOffset;
    time.m_kind = DateTimeKind::LOCAL;
    return time;
}

sys_days DateTime::GetWallDay() const {
    // The floor rounds down even below zero, which a negative offset can cause on the first day of
    // year 1.
    return YEAR_ONE + floor<days>(m_sinceYearOne + m_utcOffset);
}

year_month_day DateTime::GetCalendarDate() const {
    return GetWallDay();
}

weekday DateTime::GetDayOfWeek() const {
    return GetWallDay();
}

TimeSpan DateTime::GetTimeOfDay() const {
    return m_sinceYearOne + m_utcOffset - (GetWallDay() - YEAR_ONE);
}

std::string DateTime::ToIsoString() const {
    const DateTime utc = ToUniversalTime();
    const year_month_day date = utc.GetCalendarDate();
    const hh_mm_ss time(utc.GetTimeOfDay());
    std::string fraction = fmt::format(".{:0{}}", time.subseconds().count(), FRACTION_DIGITS);
    // Trims zeros and a bare point: ".5000000" becomes ".5". For ".0000000" nothing else is found,
    // npos + 1 wraps to 0 and the whole text goes.
    fraction.erase(fraction.find_last_not_of(".0") + 1);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(), fraction);
}

DateTime DateTime::operator+(TimeSpan span) const {
    DateTime time = *this;
    // The span is limited before the addition, so the sum can neither overflow nor leave the
    // range. It relies on m_sinceYearOne already being within 0 to LATEST.
    time.m_sinceYearOne += std::clamp(span, -m_sinceYearOne, LATEST - m_sinceYearOne);
    return time;
}

std::optional<DateTime> FromJSTime(std::string_view text) {
    const std::string trimmed(Trim(text));
    for (const char* format : DATE_FORMATS) {
        if (const auto time = ParseWithFormat(trimmed, format))
            return time;
    }
    return std::nullopt;
}

std::string ToTimeStamp(DateTime time) {
    return std::to_string(time.ToBinary());
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    const auto binary = ParseNumber<int64_t>(Trim(text));
    // A number whose ticks are out of range gives none; it is not tried as a date.
    return binary ? DateTime::FromBinary(*binary) : FromJSTime(text);
}

std::string FormatTimeSpan(TimeSpan span) {
    // Works on the size of the span and puts the sign in front: minus 26 hours gives
    // "-1.02:00:00".
    const hh_mm_ss time(abs(span) % days(1));
    const auto wholeDays = floor<days>(abs(span)).count();
    const int64_t fraction = time.subseconds().count();
    return fmt::format("{}{}{:02}:{:02}:{:02}{}", span < TimeSpan() ? "-" : "",
                       wholeDays != 0 ? fmt::format("{}.", wholeDays) : "", time.hours().count(),
                       time.minutes().count(), time.seconds().count(),
                       fraction != 0 ? fmt::format(".{:0{}}", fraction, FRACTION_DIGITS) : "");
}

std::optional<TimeSpan> ParseTimeSpan(std::string_view text) {
    const bool isNegative = text.starts_with('-');
    text.remove_prefix(isNegative ? 1 : 0);
    std::optional<uint16_t> wholeDays = 0;
    // A point before the first colon ends the days; a later one starts the fraction.
    // "1.02:03:04.5" has both, "02:03:04.5" only the fraction.
    if (const size_t point = text.find('.'); point < text.find(':')) {
        wholeDays = ParseNumber<uint16_t>(text.substr(0, point));
        text.remove_prefix(point + 1);
    }
    // Borrows the date parser by placing the time on the Unix epoch's day, so that GetUnixTime is
    // the span itself.
    const auto time = ParseWithFormat(fmt::format("1970-01-01T{}", text), DATE_FORMATS[0]);
    if (!wholeDays || !time)
        return std::nullopt;
    return (days(*wholeDays) + time->GetUnixTime()) * (isNegative ? -1 : 1);
}

std::string FormatCountdown(TimeSpan span) {
    // A negative span shows as 0:00:00, and 30 hours as 6:00:00.
    const hh_mm_ss time(std::max(span, TimeSpan()) % days(1));
    return fmt::format("{}:{:02}:{:02}", time.hours().count(), time.minutes().count(), time.seconds().count());
}

std::string PrettyPrintDate(DateTime time) {
    const year_month_day date = time.GetCalendarDate();
    return fmt::format("{} - {} {}", WEEKDAYS[time.GetDayOfWeek().c_encoding()],
                       MONTHS[static_cast<unsigned>(date.month())], static_cast<unsigned>(date.day()));
}

DateTime StartOfWeek(DateTime time, weekday firstDay) {
    // Subtracting weekdays gives 0 to 6 days, wrapping round the week: with Monday first, a Sunday
    // goes back 6 days.
    return time.GetDate() - (time.GetDayOfWeek() - firstDay);
}

Json JsonCodec<DateTime>::Write(DateTime value, JsonForm form) {
    if (form == JsonForm::PLAIN)
        return value.ToIsoString();
    return Json::Date{duration_cast<milliseconds>(value.GetUnixTime()).count()};
}

void JsonCodec<DateTime>::Read(const Json& json, DateTime& value, JsonForm) {
    if (!json.GetIsString()) {
        constexpr milliseconds LIMIT = duration_cast<milliseconds>(LATEST);
        // Limited while still in milliseconds, because a huge number would overflow when
        // multiplied by 10000 into ticks.
        value = DateTime::FromUnixTime(std::clamp(milliseconds(json.AsDate().m_unixMilliseconds), -LIMIT, LIMIT));
    } else if (const auto time = FromJSTime(json.AsString())) {
        value = *time;
    } else {
        json.Refuse("the text is not a date");
    }
}

} // namespace glyph
