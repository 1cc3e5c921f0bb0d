/*
 * Pins down how instants are stored, parsed and printed, mostly with one Friday morning in UTC. A
 * value made by ToLocalTime prints the calendar day of its own zone, yet is still the same instant
 * when stored and read back.
 */
#include "core/DateTime.h"

#include "core/Clock.h"
#include "core/Record.h"

#include <gtest/gtest.h>

namespace glyph {
namespace {

using namespace std::chrono_literals;

const DateTime FRIDAY = DateTime::FromUtc(2026, 12, 18, 9, 30);

TEST(DateTime, TheStoredFormHoldsTheInstantAndTheKind) {
    constexpr int64_t EPOCH_TICKS = 621'355'968'000'000'000;
    const DateTime epoch = DateTime::FromUtc(1970, 1, 1);
    // Bit 62 marks UTC and bit 63 a local time. The ticks below are those of the UTC instant in
    // both cases, so the offset of two hours is not stored.
    EXPECT_EQ(epoch.ToBinary(), EPOCH_TICKS | int64_t{1} << 62);
    EXPECT_EQ(epoch.ToLocalTime(2h).ToBinary(), EPOCH_TICKS | std::numeric_limits<int64_t>::min());
    EXPECT_EQ(ParseDateTime(ToTimeStamp(FRIDAY.ToLocalTime(-5h))), FRIDAY);
    EXPECT_EQ(ParseDateTime("0"), DateTime());
    // This is 2^62 - 1, every tick bit set, which lies beyond the last date that is accepted.
    EXPECT_EQ(ParseDateTime("4611686018427387903"), std::nullopt);
}

TEST(DateTime, ServerTimesAreReadAsUtc) {
    for (const char* text : {"2026-12-18T09:30:00Z", "2026-12-18 09:30:00", "2026-12-18T11:30:00.000+02:00",
                             "12/18/2026 09:30:00", "12/18/2026 9:30:00 AM", "Fri, 18 Dec 2026 09:30:00 GMT"})
        EXPECT_EQ(FromJSTime(text), FRIDAY) << text;
    for (const char* text : {"", "soon", "2026-02-30", "2026-12-18T09:30:00 or so"})
        EXPECT_EQ(FromJSTime(text), std::nullopt) << text;
    EXPECT_EQ((FRIDAY + 250ms).ToIsoString(), "2026-12-18T09:30:00.25Z");
    EXPECT_EQ(FromJSTime((FRIDAY + 250ms).ToIsoString()), FRIDAY + 250ms);
}

TEST(DateTime, ALocalTimeFollowsItsZonesCalendar) {
    EXPECT_EQ(PrettyPrintDate(FRIDAY), "Friday - Dec 18");
    // Ten hours earlier it is 23:30 on Thursday.
    EXPECT_EQ(PrettyPrintDate(FRIDAY.ToLocalTime(-10h)), "Thursday - Dec 17");
    EXPECT_EQ(StartOfWeek(FRIDAY, std::chrono::Friday), DateTime::FromUtc(2026, 12, 18));
    // The last Saturday before the 18th is six days back, while a week that starts on Friday
    // starts that same day.
    EXPECT_EQ(StartOfWeek(FRIDAY, std::chrono::Saturday), DateTime::FromUtc(2026, 12, 12));
}

TEST(DateTime, TodayBeginsAtOneInstantEvenWhenTheClocksChange) {
    struct SpringClock final : Clock {
        DateTime GetUtcNow() const override { return m_now; }
        std::chrono::seconds GetUtcOffset(DateTime instant) const override {
            return instant < DateTime::FromUtc(2026, 3, 29, 1) ? 1h : 2h;
        }
        DateTime m_now;
    } clock;
    for (const int hour : {0, 12, 21}) {
        clock.m_now = DateTime::FromUtc(2026, 3, 29, hour);
        // Midnight came before the change, when the offset was one hour, so it is 23:00 UTC. The
        // offset in force at 12:00 or 21:00 would wrongly give 22:00.
        EXPECT_EQ(clock.GetLocalDate(), DateTime::FromUtc(2026, 3, 28, 23)) << hour;
    }
}

TEST(DateTime, SpansAndDatesHaveFixedTexts) {
    const std::pair<TimeSpan, const char*> spans[] = {
        {26h + 3min + 4500ms, "1.02:03:04.5000000"}, {5s, "00:00:05"}, {-90s, "-00:01:30"}};
    for (const auto& [span, text] : spans) {
        EXPECT_EQ(FormatTimeSpan(span), text);
        EXPECT_EQ(ParseTimeSpan(text), span);
    }
    EXPECT_EQ(ParseTimeSpan("a while"), std::nullopt);
    EXPECT_EQ(ToJson(DateTime::FromUtc(1970, 1, 1, 0, 0, 1)), "new Date(1000)");
    EXPECT_EQ(JsonClone(FRIDAY), FRIDAY);
}

} // namespace
} // namespace glyph
