// A daily challenge's id, "en_51_1200": the language, the game API version, and the day's number.
#pragma once

#include "core/DateTime.h"
#include "rules/records/GameMetaData.h"

namespace glyph {

// Whole days since the first challenge, on 27 October 2022 UTC.
int GetDaysSinceDailyStart(DateTime date);
std::string GetDailyChallengeID(DateTime date, int gameAPI = GAME_API_VERSION);
// The midnight that begins the day of that number. It is held within the calendar.
DateTime GetDailyChallengeDate(int day);

// Whether the text is such an id and nothing else, as a challenge's own save key is.
bool GetIsDailyChallengeID(std::string_view text);

// Both give none for a text that is not such an id.
std::optional<int> GetDayFromChallengeID(std::string_view challengeID);
std::optional<DateTime> GetDateTimeFromChallengeID(std::string_view challengeID);

} // namespace glyph
