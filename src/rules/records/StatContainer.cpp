#include "rules/records/StatContainer.h"

#include "core/Lists.h"
#include "core/Numbers.h"
#include "core/Record.h"

namespace glyph {
namespace {

// Returns whether the best value grew.
bool RecordStat(Stat& stat, StatType statType, const StatsData& data, bool replacesLatest) {
    const auto record = [&](const auto&... value) {
        return replacesLatest ? stat.MergeStat(value...) : stat.AddStat(value...);
    };
    switch (statType) {
    case StatType::SCORE:
        return record(data.m_score);
    case StatType::BEST_WORD:
        return record(data.m_bestWord, data.m_bestWordScore);
    case StatType::LONGEST_WORD:
        return record(data.m_longestWord);
    case StatType::CLEARS:
        return record(data.m_clearCount);
    case StatType::CASCADES:
        return record(data.m_cascadeCount);
    case StatType::WORDS_SPELLED:
        return record(data.m_wordsSpelled);
    case StatType::RARE_LETTERS:
        return record(data.m_rareLetters);
    case StatType::GAMES_COMPLETED:
        return stat.AddStat(1);
    default:
        return false;
    }
}

bool GetIsRecorded(StatType statType, StatScope scope) {
    return statType == StatType::GAMES_COMPLETED ? scope >= StatScope::GAME : statType != StatType::DAILY_CHAPTERS;
}

} // namespace

void StatContainer::Describe(RecordTable<StatContainer>& table) {
    table.Field("m_stats", &StatContainer::m_stats).Field("m_challengeData", &StatContainer::m_challengeData);
}

const PlayerStat* StatContainer::GetStat(StatType statType) const {
    return m_stats ? FindBy(*m_stats, statType, &PlayerStat::m_statType) : nullptr;
}

const Stat* StatContainer::GetStat(StatType statType, StatScope scope, GameMode gameMode) const {
    const PlayerStat* playerStat = GetStat(statType);
    return playerStat ? playerStat->GetStat(scope, gameMode) : nullptr;
}

const ChallengeData* StatContainer::GetChallengeData(const ChallengeMetadata& metadata) const {
    return m_challengeData ? FindBy(*m_challengeData, metadata, &ChallengeData::m_challengeMetadata) : nullptr;
}

ChallengeData* StatContainer::GetChallengeData(const ChallengeMetadata& metadata) {
    return const_cast<ChallengeData*>(std::as_const(*this).GetChallengeData(metadata));
}

int StatContainer::GetChallengeLevel(const ChallengeMetadata& metadata) const {
    const ChallengeData* record = GetChallengeData(metadata);
    return record ? record->m_level : -1;
}

ChallengeData& StatContainer::AddChallengeData(const ChallengeData& challengeData) {
    if (ChallengeData* record = GetChallengeData(challengeData.m_challengeMetadata))
        return *record = challengeData;
    if (!m_challengeData)
        m_challengeData.emplace();
    return m_challengeData->emplace_back(challengeData);
}

StatsData StatContainer::GetStatsData(StatScope scope, GameMode gameMode) const {
    const auto get = [&](StatType statType) {
        const Stat* stat = GetStat(statType, scope, gameMode);
        return stat ? *stat : Stat();
    };
    return {.m_score = get(StatType::SCORE).m_bestStatValue,
            .m_clearCount = ClampLongToInt(get(StatType::CLEARS).m_bestStatValue),
            .m_cascadeCount = ClampLongToInt(get(StatType::CASCADES).m_bestStatValue),
            .m_wordsSpelled = ClampLongToInt(get(StatType::WORDS_SPELLED).m_bestStatValue),
            .m_bestWord = get(StatType::BEST_WORD).m_bestStatData,
            .m_bestWordScore = get(StatType::BEST_WORD).m_bestStatValue,
            .m_longestWord = get(StatType::LONGEST_WORD).m_bestStatData.value_or("")};
}

std::vector<PlayerStat>& StatContainer::GetOrCreateStats() {
    if (!m_stats)
        m_stats.emplace();
    while (m_stats->size() < STAT_TYPE_COUNT)
        m_stats->push_back({.m_statType = static_cast<StatType>(m_stats->size())});
    return *m_stats;
}

std::optional<NewBestFlags> StatContainer::MergeStats(StatScope scope, const StatsData& statsData, GameMode gameMode) {
    return RecordStats(scope, statsData, gameMode, true);
}

std::optional<NewBestFlags> StatContainer::AddStats(StatScope scope, const StatsData& statsData, GameMode gameMode) {
    return RecordStats(scope, statsData, gameMode, false);
}

std::optional<NewBestFlags> StatContainer::RecordStats(StatScope scope, const StatsData& statsData, GameMode gameMode,
                                                       bool replacesLatest) {
    if (GetTrackedGameModeIndex(gameMode) < 0) {
        if (!m_stats)
            m_stats.emplace();
        return std::nullopt;
    }

    NewBestFlags flags{};
    std::vector<PlayerStat>& stats = GetOrCreateStats();
    for (size_t index = 0; index < STAT_TYPE_COUNT; ++index) {
        const auto statType = static_cast<StatType>(index);
        for (const StatScope target : {StatScope::TURN, StatScope::GAME, StatScope::TOTAL}) {
            if (target < scope || !GetIsRecorded(statType, scope))
                continue;
            Stat& stat = *stats[index].GetOrCreateStat(target, gameMode);
            const bool grew = RecordStat(stat, statType, statsData, replacesLatest && target == scope);
            flags[index] |= grew && target == scope;
        }
    }
    return flags;
}

void StatContainer::MergeStats(const StatContainer& other) {
    if (other.m_stats) {
        for (size_t index = 0; index < std::min(other.m_stats->size(), STAT_TYPE_COUNT); ++index)
            GetOrCreateStats()[index].Merge((*other.m_stats)[index]);
    }
    if (!other.m_challengeData)
        return;
    for (const ChallengeData& theirs : *other.m_challengeData) {
        if (ChallengeData* own = GetChallengeData(theirs.m_challengeMetadata))
            own->Merge(theirs);
        else
            AddChallengeData(theirs);
    }
}

std::vector<ChallengeData> StatContainer::UpdateChallengeData(StatContainer* compared, StatScope scope,
                                                              GameMode gameMode,
                                                              std::span<const ChallengeContainer* const> ladders) {
    std::vector<ChallengeData> records;
    for (const ChallengeContainer* ladder : ladders) {
        const ChallengeMetadata& metadata = ladder->m_challengeMetadata;
        const auto index = static_cast<size_t>(metadata.m_statType);
        if (metadata.m_statScope < scope || !m_stats || index >= m_stats->size())
            continue;
        const Stat* stat = (*m_stats)[index].GetOrCreateStat(metadata.m_statScope, gameMode);
        if (!stat)
            continue;

        const Stat* rival = compared ? compared->GetStat(metadata.m_statType, metadata.m_statScope, gameMode) : nullptr;
        ChallengeData record(*ladder);
        record.m_progress = stat->m_bestStatValue;
        record.m_newBest = !rival || rival->m_bestStatValue < stat->m_bestStatValue;
        record.m_level = ladder->GetChallengeLevel(ClampLongToInt(record.m_progress));

        records.push_back(AddChallengeData(record));
        if (compared && !compared->GetChallengeData(metadata))
            compared->AddChallengeData(record);
    }
    return records;
}

} // namespace glyph
