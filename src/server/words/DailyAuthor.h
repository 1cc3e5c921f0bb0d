// Writes each day's challenge: three or four common words, each made of the one before and one more letter, with the
// best that a solver can do with each. The same day and word list always give the same challenge, and days share no
// word until the word list has run out of them.
#pragma once

#include "rules/records/DailyChallengeData.h"

#include <mutex>

namespace glyph {

class DailyAuthor {
public:
    // Slow: it plays every line-up. Any thread may ask, and those that ask for one day together share the work.
    DailyChallengeData GetChallenge(int day);
    // The day's words, from the shortest.
    std::vector<std::string> GetWords(int day);

private:
    const std::vector<std::string>& GetWordsLocked(int day);

    std::mutex m_mutex;
    // One chain of words a day, for as many days as the word list has words for.
    std::vector<std::vector<std::string>> m_schedule;
    std::optional<int> m_lastDay;
    DailyChallengeData m_lastChallenge;
};

} // namespace glyph
