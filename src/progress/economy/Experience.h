// Experience and levels: what a game is worth, and the coins that a level-up pays, which are a player's only income.
#pragma once

#include "core/Enum.h"
#include "rules/modes/GameMode.h"
#include "rules/records/Mission.h"

#include <vector>

namespace glyph {

class AnalyticsManager;
class Profile;
class Wallet;

constexpr int MAX_LEVEL_COINS = 1000;

NAMED_ENUM(ExperienceSource, GAME_COMPLETE, SCORE, DAILY_BONUS, MISSION_COMPLETE, DAILY_CHALLENGE_STARS, MAX);

// The gains of one level-up sequence, in the order they are counted up.
struct GameExperience {
    struct Gain {
        ExperienceSource m_source;
        float m_amount;
    };

    void AddExperience(ExperienceSource source, float amount) { m_gains.push_back({source, amount}); }
    float GetTotal() const;
    // Rich text. Empty for an index that has no gain, which is logged.
    std::string GetExperienceSourceText(int index) const;

    std::vector<Gain> m_gains;
};

float GetModeCompleteXP(GameMode gameMode);
// One point of experience for each point scored.
constexpr int64_t GetScoreToXP(int64_t score) {
    return score;
}
// The coins for leaving that level.
int GetLevelCoins(int level);

// What is earned by a finished game, by a completed mission, and by new stars in a daily challenge.
GameExperience GetGameExperience(GameMode gameMode, int64_t score, int playerLevel);
GameExperience GetMissionExperience(const Mission& mission, int playerLevel);
GameExperience GetDailyExperience(int newStars, int totalStars, int playerLevel);

// Where a grant found the player and where it left them, for a screen to play back.
struct LevelChange {
    int m_startLevel = 0;
    float m_startXP = 0;
    int m_endLevel = 0;
    float m_endXP = 0;
    int m_coins = 0;
};

class Experience {
public:
    Experience(Profile& profile, Wallet& wallet, AnalyticsManager& analytics);

    // Adds the experience, raises the level, pays the coins of every level left behind, and saves it all together:
    // leaving in the middle of the animation costs nothing.
    LevelChange Grant(const GameExperience& experience);

private:
    Profile& m_profile;
    Wallet& m_wallet;
    AnalyticsManager& m_analytics;
};

} // namespace glyph
