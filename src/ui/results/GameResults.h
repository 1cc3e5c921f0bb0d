// What a finished game has won. All of it is stored before any of it is shown, so leaving the results costs nothing.
#pragma once

#include "progress/economy/Experience.h"
#include "rules/records/ChallengeData.h"

#include <memory>

namespace glyph {

class PlayerProgress;
class State;
struct Cosmetic;
struct GameMetaData;

// The coins and cosmetics of the levels passed since some earlier level.
struct LevelRewards {
    // Draws and unlocks the gift of each level that the player has reached beyond m_level.
    void Claim(PlayerProgress& progress);

    int m_level = 0;
    int m_coins = 0;
    std::vector<std::shared_ptr<const Cosmetic>> m_cosmetics;
};

struct GameResults {
    // Sends the analytics, stores the high score, statistics, experience and rewards, and deletes the game's file. A
    // puzzle wins nothing. Call it once a game; the metadata may be null.
    static GameResults Record(PlayerProgress& progress, State& state, const GameMetaData* metaData,
                              int64_t scoreToBeat);

    bool GetHasLevelledUp() const { return m_rewards.m_level > m_levelChange.m_startLevel; }

    bool m_isNewHighScore = false;
    // The ladders that the game made progress on.
    std::vector<ChallengeData> m_challengeData;
    GameExperience m_experience;
    LevelChange m_levelChange;
    LevelRewards m_rewards;
};

} // namespace glyph
