/*
 * Turns a date into a daily challenge's id, and an id back into its day or midnight. Both
 * directions count from one start date, so moving it would shift every day number. The strict
 * check of an id's form stands apart: reading the day does not use it.
 */
#include "rules/records/DailyChallengeID.h"

#include "core/Strings.h"

namespace glyph {
namespace {

// Far beyond the calendar's end, and well within what a TimeSpan holds.
constexpr int MAX_DAYS = 4'000'000;
constexpr std::string_view LANGUAGE_PREFIX = "en_";

DateTime GetDailyStartDate() {
    return DateTime::FromUtc(2022, 10, 27);
}

bool GetIsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == text.npos;
}

} // namespace

int GetDaysSinceDailyStart(DateTime date) {
    // In single precision, as every client counts: the day turns a few seconds before midnight.
    const std::chrono::duration<double, std::chrono::days::period> days = date - GetDailyStartDate();
    // At day 1200 a float steps by about 10.5 seconds, so roughly the last 5 seconds before
    // midnight round up to the next day. Floor puts a date half a day before the start in day -1,
    // where the cast alone would give 0.
    return static_cast<int>(std::floor(static_cast<float>(days.count())));
}

std::string GetDailyChallengeID(DateTime date, int gameAPI) {
    return fmt::format("{}{}_{}", LANGUAGE_PREFIX, gameAPI, GetDaysSinceDailyStart(date));
}

DateTime GetDailyChallengeDate(int day) {
    return GetDailyStartDate() + std::chrono::days(std::clamp(day, -MAX_DAYS, MAX_DAYS));
}

bool GetIsDailyChallengeID(std::string_view text) {
    if (!text.starts_with(LANGUAGE_PREFIX))
        return false;
    // "en_51_1200" leaves "51_1200", split into "51" and "1200". For "en_51_1_2" the second part
    // is "1_2", which fails as digits.
    text.remove_prefix(LANGUAGE_PREFIX.size());
    const size_t separator = text.find('_');
    return separator != text.npos && GetIsDigits(text.substr(0, separator)) && GetIsDigits(text.substr(separator + 1));
}

// The language and version are not compared, so an id from another version still gives its day.
std::optional<int> GetDayFromChallengeID(std::string_view challengeID) {
    if (std::ranges::count(challengeID, '_') != 2)
        return std::nullopt;
    return ParseNumber<int>(challengeID.substr(challengeID.rfind('_') + 1));
}

std::optional<DateTime> GetDateTimeFromChallengeID(std::string_view challengeID) {
    const auto day = GetDayFromChallengeID(challengeID);
    return day ? std::optional(GetDailyChallengeDate(*day)) : std::nullopt;
}

} // namespace glyph
