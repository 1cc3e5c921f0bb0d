#include "rules/records/PlayerStat.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Record.h"
#include "core/TextFunctions.h"

namespace glyph {
namespace {

const KnownPlainType<PlayerStat> KNOWN("PlayerStat");

// In the order of StatType.
constexpr std::string_view LABELS[] = {"Score",    "Best Scoring Word", "Longest Word",      "Clears",
                                       "Cascades", "Words Spelled",     "Most Rare Letters", "Games Completed"};

std::string FormatStat(StatType statType, int64_t value, const Stat::Text& text) {
    if (statType == StatType::SCORE)
        return FormatNumber(value) + "pts";
    if (statType != StatType::BEST_WORD && statType != StatType::LONGEST_WORD)
        return FormatNumber(value);
    if (!text || GetIsBlank(*text))
        return {};
    return statType == StatType::BEST_WORD ? fmt::format("{} ({})", *text, FormatNumber(value)) : *text;
}

// Null when the mode is not tracked or there is no such scope.
auto* FindSlot(auto& statsByMode, StatScope scope, GameMode gameMode) {
    const int mode = GetTrackedGameModeIndex(gameMode);
    const auto index = static_cast<size_t>(scope);
    return mode >= 0 && index < STAT_SCOPE_COUNT ? &statsByMode[mode].m_statsByScope[index] : nullptr;
}

} // namespace

std::string_view GetStatTypeLabel(StatType statType) {
    if (const auto index = static_cast<size_t>(statType); index < std::size(LABELS))
        return LABELS[index];
    Log::Error("Unknown stat: {}", ToString(statType));
    return "Unknown";
}

void Stat::Describe(RecordTable<Stat>& table) {
    table.Field("m_lastStatValue", &Stat::m_lastStatValue)
        .Field("m_bestStatValue", &Stat::m_bestStatValue)
        .Field("m_statData", &Stat::m_statData)
        .Field("m_bestStatData", &Stat::m_bestStatData);
}

bool Stat::AddStat(int64_t value) {
    return MergeStat(AddSaturating(m_lastStatValue, value));
}

bool Stat::AddStat(const std::string& text) {
    return AddStat(text, std::ssize(text));
}

bool Stat::AddStat(const Text& text, int64_t number) {
    return number > m_lastStatValue ? MergeStat(text, number) : RaiseBest(m_statData);
}

bool Stat::AddStat(const Stat& other) {
    m_lastStatValue = other.m_statData ? AddSaturating(m_lastStatValue, other.m_lastStatValue) : other.m_lastStatValue;
    return RaiseBest(other.m_bestStatData);
}

bool Stat::MergeStat(int64_t value) {
    m_lastStatValue = value;
    return RaiseBest(m_bestStatData);
}

bool Stat::MergeStat(const std::string& text) {
    // A turn that spelled nothing has no longest word, and leaves the last one standing.
    if (text.empty())
        return false;
    return MergeStat(text, std::ssize(text));
}

bool Stat::MergeStat(const Text& text, int64_t number) {
    m_lastStatValue = number;
    m_statData = text;
    return RaiseBest(text);
}

bool Stat::MergeStat(const Stat& other) {
    if (other.m_bestStatValue <= m_bestStatValue)
        return false;
    *this = other;
    return true;
}

bool Stat::RaiseBest(const Text& text) {
    if (m_lastStatValue <= m_bestStatValue)
        return false;
    m_bestStatValue = m_lastStatValue;
    m_bestStatData = text;
    return true;
}

std::string Stat::GetStatValue(StatType statType, bool isBest) const {
    const bool marksBest = isBest && statType == StatType::SCORE;
    return (marksBest ? "<style=H3>(Best)</style> " : "") + FormatStat(statType, m_lastStatValue, m_statData);
}

std::string Stat::GetBestStatValue(StatType statType) const {
    return FormatStat(statType, m_bestStatValue, m_bestStatData);
}

void StatModeContainer::Describe(RecordTable<StatModeContainer>& table) {
    table.Field("m_statsByScope", &StatModeContainer::m_statsByScope)
        .Computed("Current", [](const StatModeContainer& container) { return container.m_statsByScope.front(); })
        .Computed("Length", [](const StatModeContainer&) { return STAT_SCOPE_COUNT; });
}

void PlayerStat::Describe(RecordTable<PlayerStat>& table) {
    table.Field("m_statsByMode", &PlayerStat::m_statsByMode).Field("m_statType", &PlayerStat::m_statType);
}

const Stat* PlayerStat::GetStat(StatScope scope, GameMode gameMode) const {
    const auto* slot = FindSlot(m_statsByMode, scope, gameMode);
    return slot && *slot ? &**slot : nullptr;
}

Stat* PlayerStat::GetOrCreateStat(StatScope scope, GameMode gameMode) {
    auto* slot = FindSlot(m_statsByMode, scope, gameMode);
    if (!slot)
        return nullptr;
    return *slot ? &**slot : &slot->emplace();
}

void PlayerStat::Merge(const PlayerStat& other) {
    for (size_t mode = 0; mode < m_statsByMode.size(); ++mode) {
        for (size_t scope = 0; scope < STAT_SCOPE_COUNT; ++scope) {
            std::optional<Stat>& own = m_statsByMode[mode].m_statsByScope[scope];
            const std::optional<Stat>& theirs = other.m_statsByMode[mode].m_statsByScope[scope];
            if (!own)
                own = theirs;
            else if (theirs)
                own->MergeStat(*theirs);
        }
    }
}

} // namespace glyph
