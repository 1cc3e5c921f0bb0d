/*
 * Tracks how far a player has climbed a challenge ladder. ChallengeContainer holds the rungs and
 * their texts, and ChallengeData holds one player's level and progress and points to its ladder. A
 * caller can measure a running game with GetProgress and pass a value to SetStat, or an increment
 * to AddStat, and ClimbLadder then raises the level past each rung that the progress reaches.
 * Without a ladder in m_container, SetStat and AddStat change nothing.
 */
#include "rules/records/ChallengeData.h"

#include "core/Lists.h"
#include "core/Numbers.h"
#include "core/Record.h"
#include "rules/records/StatContainer.h"

namespace glyph {
namespace {

const KnownPlainType<ChallengeData> KNOWN_DATA("ChallengeData");
const KnownPlainType<ChallengeContainer> KNOWN_CONTAINER("ChallengeContainer");

} // namespace

void ChallengeMetadata::Describe(RecordTable<ChallengeMetadata>& table) {
    table.Field("m_statType", &ChallengeMetadata::m_statType)
        .Field("m_statScope", &ChallengeMetadata::m_statScope)
        .Field("m_gameMode", &ChallengeMetadata::m_gameMode);
}

// ANY_COOP accepts whatever counts as a cooperative mode, ANY accepts everything, and any other
// value must match exactly.
bool ChallengeMetadata::GetIsCorrectGameMode(GameMode gameMode) const {
    if (m_gameMode == GameMode::ANY_COOP)
        return GetIsCoopMode(gameMode);
    return m_gameMode == GameMode::ANY || m_gameMode == gameMode;
}

void ChallengeContainer::Describe(RecordTable<ChallengeContainer>& table) {
    table.Field("m_challengeMetadata", &ChallengeContainer::m_challengeMetadata)
        .Field("m_title", &ChallengeContainer::m_title)
        .Field("m_description", &ChallengeContainer::m_description)
        .Field("m_challengeRequirements", &ChallengeContainer::m_challengeRequirements)
        .Field("m_unlockSprite", &ChallengeContainer::m_unlockSprite);
}

int ChallengeContainer::GetChallengeRequirement(int level) const {
    return GetInsideBounds(m_challengeRequirements, level) ? m_challengeRequirements[level] : -1;
}

int ChallengeContainer::GetChallengeLevel(int value) const {
    // Relies on the requirements rising. With 10, 25 and 50, a value of 25 stops at 50 and gives
    // 2, since reaching a requirement exactly completes it. A value of 50 finds nothing higher and
    // gives 3.
    const auto next = std::ranges::find_if(m_challengeRequirements, [&](int needed) { return needed > value; });
    return static_cast<int>(next - m_challengeRequirements.begin());
}

std::string ChallengeContainer::GetDescriptionText(int level, int requirement) const {
    // A requirement of -1 means that the ladder has no such level, so a player past the last rung
    // gets this text.
    if (level < 0 || requirement < 0)
        return "Completed challenge";
    // The pattern comes from data and cannot be checked at compile time, so fmt throws when it is
    // malformed.
    return fmt::format(fmt::runtime(m_description), FormatNumber(requirement));
}

std::string ChallengeContainer::GetDescriptionText(int level) const {
    return GetDescriptionText(level, GetChallengeRequirement(level));
}

std::string ChallengeContainer::GetUnlockText(int level) {
    return fmt::format("Challenge {} completed!", level < 0 ? "MAX" : std::to_string(level));
}

void ChallengeData::Describe(RecordTable<ChallengeData>& table) {
    table.Field("m_challengeMetadata", &ChallengeData::m_challengeMetadata)
        .Field("m_level", &ChallengeData::m_level)
        .Field("m_progress", &ChallengeData::m_progress);
}

// Each maximum is taken on its own, so the result may pair the level of one record with the
// progress of the other. The ladder pointer is left alone.
void ChallengeData::Merge(const ChallengeData& other) {
    m_level = std::max(m_level, other.m_level);
    m_progress = std::max(m_progress, other.m_progress);
}

bool ChallengeData::SetStat(int64_t value, bool allowLevelling) {
    if (m_progress >= value || !m_container)
        return false;
    m_progress = value;
    // Read before climbing, so that reaching the last rung still counts. With rungs 10 and 25 at
    // level 1, a rise to 25 returns true and moves to level 2. Later rises are stored but return
    // false, as the requirement is then -1.
    const bool hasLevelLeft = m_container->GetChallengeRequirement(m_level) > 0;
    if (allowLevelling)
        ClimbLadder();
    return hasLevelLeft;
}

bool ChallengeData::AddStat(int64_t value) {
    // Passing the sum through SetStat means that adding zero or less is refused as no progress.
    return SetStat(AddSaturating(m_progress, value), true);
}

void ChallengeData::ClimbLadder() {
    // One large value can complete several rungs: with 10, 25 and 50, progress 30 takes level 0 to
    // 2. The loop ends when no positive requirement is left. It reads m_container unchecked, so
    // SetStat tests that first.
    for (int needed; (needed = m_container->GetChallengeRequirement(m_level)) > 0 && m_progress >= needed;)
        ++m_level;
}

std::optional<int> ChallengeData::GetProgress(const StatContainer* yourStats, GameMode yourMode,
                                              bool nullIfNoChange) const {
    if (!yourStats || !m_challengeMetadata.GetIsCorrectGameMode(yourMode))
        return std::nullopt;
    const Stat* stat = yourStats->GetStat(m_challengeMetadata.m_statType, m_challengeMetadata.m_statScope, yourMode);
    // Without nullIfNoChange, a value below the stored progress is returned too.
    if (!stat || (nullIfNoChange && stat->m_bestStatValue <= m_progress))
        return std::nullopt;
    return ClampLongToInt(stat->m_bestStatValue);
}

} // namespace glyph
