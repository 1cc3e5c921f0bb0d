/*
 * Holds a daily challenge as a list of chapters, each with its own solver results and stars.
 * CalculateStats turns the line-ups found for a chapter into its star targets, and the sums over
 * chapters are worked out from the chapters' ChallengeProgress whenever they are asked for.
 * DailyChallengeInfo wraps the challenge with its id, mode and time.
 */
#include "rules/records/DailyChallengeData.h"

#include "core/Numbers.h"
#include "core/Record.h"

namespace glyph {
namespace {

const KnownType<DailyChallengeChapter> KNOWN("DailyChallengeChapter");

// Takes the getter as a member pointer, so that stars on offer and stars collected share one loop.
int SumOverChapters(const DailyChallengeData& data, int (ChallengeProgress::*getStars)() const) {
    int total = 0;
    for (const DailyChallengeChapter& chapter : data.m_chapters)
        total = AddSaturating(total, (chapter.m_progress.*getStars)());
    return total;
}

} // namespace

void DailyChallengeChapter::Describe(RecordTable<DailyChallengeChapter>& table) {
    table.Field("m_word", &DailyChallengeChapter::m_word)
        .Field("m_depth", &DailyChallengeChapter::m_depth)
        .Field("m_lettersToAdd", &DailyChallengeChapter::m_lettersToAdd)
        .Field("m_bestScoringWordMatches", &DailyChallengeChapter::m_bestScoringWordMatches)
        .Field("m_mostWordsSpelled", &DailyChallengeChapter::m_mostWordsSpelled)
        .Inherit<PuzzleModeData>();
}

void DailyChallengeChapter::CalculateStats(std::vector<MatchCombo> matches) {
    // With no line-ups the chapter keeps its earlier results, including its collected stars.
    if (matches.empty())
        return;
    m_bestScoringWordMatches = GetBestStatsType(matches, StatType::BEST_WORD);
    m_mostWordsSpelled = GetBestStatsType(matches, StatType::WORDS_SPELLED);
    // Collected stars were earned against the old targets, so they are dropped when new targets
    // are set.
    m_progress.m_starsCollected.clear();
    m_progress.m_totalStars = {
        {StatType::BEST_WORD, GetMaxStarValue(m_bestScoringWordMatches->m_statsData.m_bestWordScore)},
        {StatType::WORDS_SPELLED, GetMaxStarValue(m_mostWordsSpelled->m_statsData.m_wordsSpelled)}};
    // Moved last, because both searches above need the full list.
    m_matches = std::move(matches);
}

void DailyChallengeData::Describe(RecordTable<DailyChallengeData>& table) {
    table.Field("m_chapters", &DailyChallengeData::m_chapters)
        .Field("m_lineup", &DailyChallengeData::m_lineup)
        .Field("challengeID", &DailyChallengeData::m_challengeID);
}

std::vector<ChallengeProgress> DailyChallengeData::GetProgress() const {
    std::vector<ChallengeProgress> progress;
    // Copies in chapter order, so changing the result leaves the chapters as they are.
    for (const DailyChallengeChapter& chapter : m_chapters)
        progress.push_back(chapter.m_progress);
    return progress;
}

int DailyChallengeData::GetTotalStars() const {
    return SumOverChapters(*this, &ChallengeProgress::GetTotalStars);
}

int DailyChallengeData::GetStarsCollected() const {
    return SumOverChapters(*this, &ChallengeProgress::GetStarsCollected);
}

bool DailyChallengeData::GetCanSubmitToLeaderboards() const {
    // Only the last chapter counts: stars in earlier ones do not qualify while it has none. The
    // empty test must come first, since back() on an empty vector is undefined.
    return !m_chapters.empty() && m_chapters.back().m_progress.GetStarsCollected() > 0;
}

void DailyChallengeInfo::Describe(RecordTable<DailyChallengeInfo>& table) {
    // The raw number is stored as "challengeTime", while "m_challengeTime" is the date worked out
    // from it. The two names differ only by the prefix and must not be swapped.
    table.Field("challengeID", &DailyChallengeInfo::m_challengeID)
        .Field("challengeTime", &DailyChallengeInfo::m_challengeTime)
        .Field("gameMode", &DailyChallengeInfo::m_gameMode)
        .Field("dailyChallengeData", &DailyChallengeInfo::m_dailyChallengeData)
        .Computed("m_challengeTime", &DailyChallengeInfo::GetChallengeTime);
}

DateTime DailyChallengeInfo::GetChallengeTime() const {
    // A number that cannot be converted gives a default DateTime, so callers receive a value in
    // either case.
    return FromJSTime(m_challengeTime).value_or(DateTime());
}

} // namespace glyph
