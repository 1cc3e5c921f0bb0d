/*
 * Works out what a mission pays, how far it has come, and the key that identifies it. Progress is
 * measured by the challenge ladder, then joined with what the mission carried over from earlier
 * games. Reward texts use the same value as the payout, so a LEVELS reward is shown as experience.
 */
#include "rules/records/Mission.h"

#include "core/Numbers.h"
#include "core/Record.h"

namespace glyph {
namespace {

const KnownPlainType<Reward> KNOWN_REWARD("Reward");
const KnownPlainType<Mission> KNOWN_MISSION("Mission");

constexpr float LEVELS_REWARD_SHARE = 0.6f;

std::string_view GetRewardMark(RewardType rewardType) {
    switch (rewardType) {
    case RewardType::COINS:
        return "<sprite=1>";
    case RewardType::HINTS:
        return "<sprite=4>";
    case RewardType::XP:
    case RewardType::LEVELS:
        return "XP";
    default:
        throw std::out_of_range("Unknown reward type: " + ToString(rewardType));
    }
}

} // namespace

float GetLevelXP(int level) {
    return 50.0f * static_cast<float>(level) + 75.0f;
}

void Reward::Describe(RecordTable<Reward>& table) {
    table.Field("m_rewardType", &Reward::m_rewardType).Field("m_amount", &Reward::m_amount);
}

// LEVELS ignores m_amount: at level 1 the level takes 125 experience, and 0.6 of that gives 75.
int Reward::GetRewardValue(int playerLevel) const {
    if (m_rewardType != RewardType::LEVELS)
        return m_amount;
    return RoundToInt(std::trunc(GetLevelXP(playerLevel) * LEVELS_REWARD_SHARE));
}

void Mission::Describe(RecordTable<Mission>& table) {
    table.Field("m_rewards", &Mission::m_rewards)
        .Field("m_overrideTarget", &Mission::m_overrideTarget)
        .Field("m_challengeMetadata", &Mission::m_challengeMetadata)
        .Field("m_requiredUpgrade", &Mission::m_requiredUpgrade)
        .Field("m_forceCompleted", &Mission::m_forceCompleted)
        .Field("m_persistentProgress", &Mission::m_persistentProgress)
        .Computed("name", &Mission::GetMissionKey);
}

// The target is part of the key, so changing it makes another mission. The rewards are not: two
// missions that differ only in them share a key.
std::string Mission::GetMissionKey() const {
    return fmt::format("Mission_{}_{}_{}_{}", ToString(m_challengeMetadata.m_statType),
                       ToString(m_challengeMetadata.m_statScope), ToString(m_challengeMetadata.m_gameMode),
                       m_overrideTarget);
}

std::optional<int> Mission::GetProgress(const ChallengeData& challengeData, const StatContainer* yourStats,
                                        GameMode yourMode, bool nullIfNoChange) const {
    if (const auto progress = challengeData.GetProgress(yourStats, yourMode, nullIfNoChange))
        return GetProgress(progress);
    // The running game has nothing to measure, so only the carried progress is left. A caller that
    // asked for changes alone gets none.
    if (nullIfNoChange || m_persistentProgress <= 0)
        return std::nullopt;
    return m_persistentProgress;
}

std::optional<int> Mission::GetProgress(std::optional<int> progress) const {
    if (!progress)
        return std::nullopt;
    // The initial value is already inside m_persistentProgress and would count twice if it stayed
    // in. With 12 now, 20 carried and 5 counted before, the result is 27. The sum is made in 64
    // bits, so it cannot overflow before the clamp.
    return ClampLongToInt(int64_t{*progress} + m_persistentProgress - m_initialChallengeValue);
}

std::string Mission::GetRewardText(int playerLevel) const {
    std::vector<std::string> rewards;
    for (const Reward& reward : m_rewards) {
        rewards.push_back(
            fmt::format("{} {}", FormatNumber(reward.GetRewardValue(playerLevel)), GetRewardMark(reward.m_rewardType)));
    }
    return fmt::format("Rewards: {}", fmt::join(rewards, ", "));
}

} // namespace glyph
