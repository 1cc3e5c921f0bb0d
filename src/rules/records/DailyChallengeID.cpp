#include "rules/records/DailyChallengeID.h"

#include "core/Strings.h"

namespace glyph {
namespace {

// Far beyond the calendar's end, and well within what a TimeSpan holds.
constexpr int MAX_DAYS = 4'000'000;

DateTime GetDailyStartDate() {
    return DateTime::FromUtc(2022, 10, 27);
}

} // namespace

int GetDaysSinceDailyStart(DateTime date) {
    // In single precision, as every client counts: the day turns a few seconds before midnight.
    const std::chrono::duration<double, std::chrono::days::period> days = date - GetDailyStartDate();
    return static_cast<int>(std::floor(static_cast<float>(days.count())));
}

std::string GetDailyChallengeID(DateTime date, int gameAPI) {
    return fmt::format("en_{}_{}", gameAPI, GetDaysSinceDailyStart(date));
}

std::optional<int> GetDayFromChallengeID(std::string_view challengeID) {
    if (std::ranges::count(challengeID, '_') != 2)
        return std::nullopt;
    return ParseNumber<int>(challengeID.substr(challengeID.rfind('_') + 1));
}

std::optional<DateTime> GetDateTimeFromChallengeID(std::string_view challengeID) {
    const auto day = GetDayFromChallengeID(challengeID);
    if (!day)
        return std::nullopt;
    return GetDailyStartDate() + std::chrono::days(std::clamp(*day, -MAX_DAYS, MAX_DAYS));
}

} // namespace glyph
