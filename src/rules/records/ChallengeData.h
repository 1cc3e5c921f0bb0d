// Challenge ladders: what each one measures, its rungs, and how far up it a player is.
#pragma once

#include "rules/records/PlayerStat.h"

#include <vector>

namespace glyph {

struct StatContainer;

// What a ladder or a mission measures. It is also the ladder's identity.
struct ChallengeMetadata {
    static void Describe(RecordTable<ChallengeMetadata>& table);

    bool GetIsCorrectGameMode(GameMode gameMode) const;
    bool operator==(const ChallengeMetadata&) const = default;

    StatType m_statType = StatType::MAX;
    StatScope m_statScope = StatScope::GAME;
    GameMode m_gameMode = GameMode::ANY;
};

// One ladder, as the tables define it.
struct ChallengeContainer {
    static void Describe(RecordTable<ChallengeContainer>& table);

    // The value that completes the level, or -1 when the ladder has no such level.
    int GetChallengeRequirement(int level) const;
    // How many levels the value completes.
    int GetChallengeLevel(int value) const;
    std::string GetDescriptionText(int level, int requirement) const;
    std::string GetDescriptionText(int level) const;
    // "Challenge 3 completed!", with MAX for a negative level.
    static std::string GetUnlockText(int level);

    ChallengeMetadata m_challengeMetadata;
    std::string m_title;
    // {0} stands for the requirement.
    std::string m_description;
    std::vector<int> m_challengeRequirements;
    std::string m_unlockSprite;
};

struct ChallengeData {
    ChallengeData() = default;
    explicit ChallengeData(ChallengeMetadata metadata) : m_challengeMetadata(metadata) {}
    explicit ChallengeData(const ChallengeContainer& ladder)
        : m_challengeMetadata(ladder.m_challengeMetadata), m_container(&ladder) {}

    static void Describe(RecordTable<ChallengeData>& table);

    // Keeps the higher level and the higher progress.
    void Merge(const ChallengeData& other);

    // Both need the ladder, and return whether progress was made towards a level.
    bool SetStat(int64_t value, bool allowLevelling);
    bool AddStat(int64_t value);

    // The measured value in a running game, given your statistics and your mode in it. None when the game does not
    // count, and with nullIfNoChange also when the value is no higher than the progress so far.
    std::optional<int> GetProgress(const StatContainer* yourStats, GameMode yourMode, bool nullIfNoChange) const;

    ChallengeMetadata m_challengeMetadata;
    // The number of levels completed.
    int m_level = 0;
    int64_t m_progress = 0;

    // Not saved. The ladders belong to the tables, which outlive every record.
    bool m_newBest = false;
    const ChallengeContainer* m_container = nullptr;

private:
    void ClimbLadder();
};

} // namespace glyph
