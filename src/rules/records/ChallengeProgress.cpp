/*
 * Counts the stars that a level offers and those collected from it, both kept per statistic.
 * UpdateStarsCollected merges a new result into the collected stars, and the totals are worked out
 * afresh from the two maps on each call.
 */
#include "rules/records/ChallengeProgress.h"

#include "core/Numbers.h"
#include "core/Record.h"

namespace glyph {

void ChallengeProgress::Describe(RecordTable<ChallengeProgress>& table) {
    table.Field("m_totalStars", &ChallengeProgress::m_totalStars)
        .Field("m_starsCollected", &ChallengeProgress::m_starsCollected);
}

int ChallengeProgress::GetMaxStarValue(StatType statType) const {
    const int* stars = m_totalStars.Find(statType);
    return stars ? *stars : 0;
}

int ChallengeProgress::GetTotalStars() const {
    int total = 0;
    for (const auto& [statType, stars] : m_totalStars) {
        // A best word worth 3 stars and a single star for WORDS_SPELLED total 3, not 4.
        if (statType != StatType::WORDS_SPELLED || stars >= 2)
            total = AddSaturating(total, stars);
    }
    return total;
}

int ChallengeProgress::GetStarsCollected() const {
    int total = 0;
    for (const auto& [statType, stars] : m_starsCollected)
        total = AddSaturating(total, stars);
    return total;
}

float ChallengeProgress::GetPercentageCollected() const {
    const int total = GetTotalStars();
    // A level that offers no stars reports 0 instead of dividing by zero.
    return total == 0 ? 0.0f : static_cast<float>(GetStarsCollected()) / static_cast<float>(total);
}

int ChallengeProgress::UpdateStarsCollected(const StarsByStat& starsCollected) {
    int64_t gained = 0;
    for (const auto& [statType, stars] : starsCollected) {
        int& held = m_starsCollected[statType];
        // Must come before held is raised, or the gain would be zero. Holding 2 and earning 4
        // gains 2, while earning 1 gains nothing and keeps the 2. The 64-bit difference cannot
        // overflow.
        gained += std::max<int64_t>(int64_t{stars} - held, 0);
        held = std::max(held, stars);
    }
    return ClampLongToInt(gained);
}

} // namespace glyph
