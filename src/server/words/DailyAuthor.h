// Writes each day's challenge: three or four common words, each made of the one before and one more letter, with the
// best that a solver can do with each. The same day and word list always give the same challenge.
#pragma once

#include "rules/records/DailyChallengeData.h"

#include <mutex>

namespace glyph {

class DailyAuthor {
public:
    // Slow: it plays every line-up. Any thread may ask, and those that ask for one day together share the work.
    DailyChallengeData GetChallenge(int day);

private:
    std::mutex m_mutex;
    std::optional<int> m_lastDay;
    DailyChallengeData m_lastChallenge;
};

} // namespace glyph
