// The stars that a level offers for each statistic, and those the player has collected.
#pragma once

#include "core/OrderedMap.h"
#include "rules/records/PlayerStat.h"

namespace glyph {

constexpr int MAX_STAR_RATING = 5;

using StarsByStat = OrderedMap<StatType, int>;

struct ChallengeProgress {
    static void Describe(RecordTable<ChallengeProgress>& table);

    int GetMaxStarValue(StatType statType) const;
    // Spelling one word is no feat, so WORDS_SPELLED counts only from two stars.
    int GetTotalStars() const;
    int GetStarsCollected() const;
    // From 0 to 1.
    float GetPercentageCollected() const;

    // Stars are never taken away. Returns how many were gained.
    int UpdateStarsCollected(const StarsByStat& starsCollected);

    bool operator==(const ChallengeProgress&) const = default;

    StarsByStat m_totalStars;
    StarsByStat m_starsCollected;
};

} // namespace glyph
