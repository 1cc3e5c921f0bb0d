// A generated adventure and its levels, and how a level's difficulty is judged.
#pragma once

#include "rules/records/PlayerEntry.h"
#include "rules/records/PuzzleModeData.h"

namespace glyph {

// Straight lines through points, and level beyond the first and the last.
struct DifficultyCurve {
    static void Describe(RecordTable<DifficultyCurve>& table);

    float Evaluate(float input) const;

    // Pairs of input and weight, by rising input.
    std::vector<std::array<float, 2>> m_points;
};

struct DifficultyCurves {
    static void Describe(RecordTable<DifficultyCurves>& table);

    // The game's own, read on first use. Any thread may ask.
    static const DifficultyCurves& Get();

    // By the difficulty that was asked for, the number of cascades, and the rarity of the rarest word.
    DifficultyCurve m_adventureDifficultyCurve;
    DifficultyCurve m_cascadesDifficultyCurve;
    DifficultyCurve m_wordDifficultyCurve;
};

struct AdventureModeData : PuzzleModeData {
    static void Describe(RecordTable<AdventureModeData>& table);

    // Judges the level and sets its star targets from all the line-ups that a solver found. None changes nothing.
    void CalculateStats(std::vector<MatchCombo> matches, const DifficultyCurves& curves = DifficultyCurves::Get());

    using PuzzleModeData::GetBestStatsType;
    std::optional<MatchCombo> GetBestStatsType(StatType statType) const;

    uint32_t m_seed = 0;
    // From 1.
    int m_levelNumber = 0;
    // As asked for.
    int m_difficulty = 0;
    bool m_complete = false;
    int m_judgedDifficulty = 0;
    // The best line-up by score, by best word and by cascades.
    std::vector<MatchCombo> m_matchCombos;
    std::vector<Character> m_usedCharacters;
};

struct AdventureContainer {
    static void Describe(RecordTable<AdventureContainer>& table);

    std::vector<std::shared_ptr<AdventureModeData>> m_adventureData;
    // The profile that the levels were generated for, and so must be played with.
    std::optional<PlayerEntry> m_playerEntry;
    std::vector<Character> m_usedCharacters;
    int m_gameApiVersion = 0;
};

} // namespace glyph
