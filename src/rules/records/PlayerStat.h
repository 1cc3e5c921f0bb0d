// One statistic of a player, for each tracked game mode and each scope.
#pragma once

#include "core/RecordFwd.h"
#include "rules/modes/GameMode.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace glyph {

NAMED_ENUM(StatType, SCORE, BEST_WORD, LONGEST_WORD, CLEARS, CASCADES, WORDS_SPELLED, RARE_LETTERS, GAMES_COMPLETED,
           DAILY_CHAPTERS, MAX);
NAMED_ENUM(StatScope, TURN, GAME, TOTAL, MAX);

constexpr size_t STAT_TYPE_COUNT = static_cast<size_t>(StatType::MAX);
constexpr size_t STAT_SCOPE_COUNT = static_cast<size_t>(StatScope::MAX);

std::string_view GetStatTypeLabel(StatType statType);

// The latest and the best value, each with the word it belongs to where there is one.
struct Stat {
    using Text = std::optional<std::string>;

    static void Describe(RecordTable<Stat>& table);

    // Each of these returns whether the best value grew. A text given alone counts as its length.
    // Adding carries on from the latest value: numbers are summed, and of two words the better stays.
    bool AddStat(int64_t value);
    bool AddStat(const std::string& text);
    bool AddStat(const Text& text, int64_t number);
    bool AddStat(const Stat& other);
    // Merging replaces the latest value.
    bool MergeStat(int64_t value);
    bool MergeStat(const std::string& text);
    bool MergeStat(const Text& text, int64_t number);
    // Takes all of the other when its best is higher.
    bool MergeStat(const Stat& other);

    // As the statistics screens show the latest and the best value.
    std::string GetStatValue(StatType statType, bool isBest) const;
    std::string GetBestStatValue(StatType statType) const;

    bool operator==(const Stat&) const = default;

    int64_t m_lastStatValue = 0;
    int64_t m_bestStatValue = 0;
    Text m_statData;
    Text m_bestStatData;

private:
    bool RaiseBest(const Text& text);
};

struct StatModeContainer {
    static void Describe(RecordTable<StatModeContainer>& table);
    bool operator==(const StatModeContainer&) const = default;

    std::array<std::optional<Stat>, STAT_SCOPE_COUNT> m_statsByScope;
};

struct PlayerStat {
    static void Describe(RecordTable<PlayerStat>& table);

    // Both give null for a mode that is not tracked.
    const Stat* GetStat(StatScope scope, GameMode gameMode) const;
    Stat* GetOrCreateStat(StatScope scope, GameMode gameMode);

    // Keeps, for every mode and scope, the entry with the higher best.
    void Merge(const PlayerStat& other);

    bool operator==(const PlayerStat&) const = default;

    std::array<StatModeContainer, TRACKED_GAME_MODES.size()> m_statsByMode;
    StatType m_statType = StatType::SCORE;
};

} // namespace glyph
