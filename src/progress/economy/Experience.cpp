#include "progress/economy/Experience.h"

#include "core/Lists.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "progress/analytics/AnalyticsManager.h"
#include "progress/economy/Wallet.h"
#include "progress/save/Profile.h"

namespace glyph {
namespace {

// In the order of ExperienceSource.
constexpr std::string_view SOURCE_LABELS[] = {"Game Complete",      "Score",       "Daily Bonus",
                                              "Challenge Complete", "Daily Stars", ""};

// The share of a single player's score that counts as experience.
constexpr float XP_SPLIT_PERCENTAGE = 0.25f;
// These two are in levels: the most that a score can give, and what all of a day's stars give.
constexpr float MAX_SCORE_LEVELS = 2.5f;
constexpr float DAILY_LEVELS = 1.5f;

// No honest gain comes near this. It keeps a damaged profile from levelling up for ever.
constexpr int MAX_LEVELS_PER_GRANT = 100;

float RoundAndCap(float amount, float cap) {
    return std::max(std::min(std::rint(amount), std::rint(cap)), 0.0f);
}

} // namespace

float GameExperience::GetTotal() const {
    float total = 0;
    for (const Gain& gain : m_gains)
        total += gain.m_amount;
    return total;
}

std::string GameExperience::GetExperienceSourceText(int index) const {
    if (!GetInsideBounds(m_gains, index)) {
        Log::Error("Tried to get experience source out of bounds, index: {0}, sizes: {1}, {2}", index, m_gains.size(),
                   m_gains.size());
        return {};
    }
    return fmt::format("{} <color=#7ACC29>+{}<size=12> XP</size></color>",
                       SOURCE_LABELS[static_cast<int>(m_gains[index].m_source)], FormatNumber(m_gains[index].m_amount));
}

float GetModeCompleteXP(GameMode gameMode) {
    if (GetIsPuzzleMode(gameMode))
        return 0;
    return (GetIsZenMode(gameMode) ? 100.0f : 200.0f) * (GetIsCoopMode(gameMode) ? 2.0f : 1.0f);
}

int GetLevelCoins(int level) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{25} * level + 50, 0, MAX_LEVEL_COINS));
}

GameExperience GetGameExperience(GameMode gameMode, int64_t score, int playerLevel) {
    const float levelXP = GetLevelXP(playerLevel);
    const float completion = GetModeCompleteXP(gameMode);
    float fromScore = static_cast<float>(GetScoreToXP(score)) * (GetIsCoopMode(gameMode) ? 1.0f : XP_SPLIT_PERCENTAGE);
    // The first game always ends in a level-up, and so in coins for the shop.
    if (playerLevel == 1 && completion + fromScore < levelXP)
        fromScore = levelXP;

    GameExperience experience;
    experience.AddExperience(ExperienceSource::GAME_COMPLETE,
                             RoundAndCap(GetIsZenMode(gameMode) ? completion : completion + fromScore, levelXP));
    experience.AddExperience(ExperienceSource::SCORE, RoundAndCap(fromScore, MAX_SCORE_LEVELS * levelXP));
    return experience;
}

GameExperience GetMissionExperience(const Mission& mission, int playerLevel) {
    int total = 0;
    for (const Reward& reward : mission.m_rewards) {
        if (reward.m_rewardType == RewardType::XP || reward.m_rewardType == RewardType::LEVELS)
            total = AddSaturating(total, reward.GetRewardValue(playerLevel));
    }
    GameExperience experience;
    if (total > 0)
        experience.AddExperience(ExperienceSource::MISSION_COMPLETE, static_cast<float>(total));
    return experience;
}

GameExperience GetDailyExperience(int newStars, int totalStars, int playerLevel) {
    GameExperience experience;
    if (newStars > 0 && totalStars > 0) {
        const float perStar = GetLevelXP(playerLevel) / static_cast<float>(totalStars);
        // Kept with its fraction; the gain beside the bar is shown as the whole part that the bar counts.
        experience.AddExperience(ExperienceSource::DAILY_CHALLENGE_STARS,
                                 perStar * static_cast<float>(newStars) * DAILY_LEVELS);
    }
    return experience;
}

Experience::Experience(Profile& profile, Wallet& wallet, AnalyticsManager& analytics)
    : m_profile(profile), m_wallet(wallet), m_analytics(analytics) {}

LevelChange Experience::Grant(const GameExperience& experience) {
    PlayerEntry& player = m_profile.GetPlayerEntry();
    LevelChange change{.m_startLevel = player.m_level, .m_startXP = player.m_xp};
    const int lastLevel = AddSaturating(player.m_level, MAX_LEVELS_PER_GRANT);

    player.m_xp += experience.GetTotal();
    while (player.m_xp >= GetLevelXP(player.m_level) && player.m_level < lastLevel) {
        player.m_xp -= GetLevelXP(player.m_level);
        const int coins = GetLevelCoins(player.m_level);
        change.m_coins += coins;
        // One entry a level, named after the level reached: two devices that pass it are then paid for it once, in
        // whatever leaps they took.
        m_wallet.Book(coins, fmt::format("Level_{}", ++player.m_level));
        m_analytics.SendLevelUpEvent(player.m_level);
    }
    change.m_endLevel = player.m_level;
    change.m_endXP = player.m_xp;

    m_profile.SaveYourPlayerData();
    m_wallet.SaveShopData();
    return change;
}

} // namespace glyph
