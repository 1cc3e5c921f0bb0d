// One mission: a target on a challenge ladder's statistic, and what reaching it gives.
#pragma once

#include "rules/records/ChallengeData.h"
#include "rules/records/UpgradeData.h"

namespace glyph {

constexpr int MAX_MISSIONS = 3;

// The experience that takes a player from this level to the next.
float GetLevelXP(int level);

NAMED_ENUM(RewardType, COINS, HINTS, XP, LEVELS, MAX);

struct Reward {
    static void Describe(RecordTable<Reward>& table);

    // The amount that is shown and given. A LEVELS reward is experience: a share of the player's current level.
    int GetRewardValue(int playerLevel) const;

    RewardType m_rewardType = RewardType::COINS;
    int m_amount = 0;
};

struct Mission {
    static void Describe(RecordTable<Mission>& table);

    // The mission's identity in the store and in a merge.
    std::string GetMissionKey() const;

    // The progress in a running game, as ChallengeData::GetProgress measures it, with what earlier games carried over.
    std::optional<int> GetProgress(const ChallengeData& challengeData, const StatContainer* yourStats,
                                   GameMode yourMode, bool nullIfNoChange) const;
    std::optional<int> GetProgress(std::optional<int> progress) const;

    // Throws std::out_of_range for a reward of an unknown kind.
    std::string GetRewardText(int playerLevel) const;

    std::vector<Reward> m_rewards;
    // Replaces the ladder's own requirement.
    int m_overrideTarget = 0;
    ChallengeMetadata m_challengeMetadata;
    // NONE and MAX both mean that it needs none.
    UpgradeType m_requiredUpgrade = UpgradeType::MAX;
    bool m_forceCompleted = false;
    int m_persistentProgress = 0;

    // Not saved: what the running game had already counted when m_persistentProgress was last brought up to date.
    int m_initialChallengeValue = 0;
};

} // namespace glyph
