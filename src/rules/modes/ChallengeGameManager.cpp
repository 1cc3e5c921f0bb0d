/*
 * Moves a daily challenge along by turning the number of turns left into a chapter index. At the
 * end of a turn it sets the size of the next row and clears the score while turns remain. The
 * starting chapter is found from the stars already collected.
 */
#include "rules/modes/ChallengeGameManager.h"

#include "core/Lists.h"
#include "core/Numbers.h"
#include "rules/cards/State.h"

#include <algorithm>

namespace glyph {
namespace {

// A star kind with no collected entry fails the chapter; a chapter without any stars passes.
bool GetIsPassed(const ChallengeProgress& progress) {
    return std::ranges::all_of(progress.m_totalStars, [&](const auto& total) {
        const int* collected = progress.m_starsCollected.Find(total.first);
        return collected && *collected >= total.second;
    });
}

} // namespace

int ChallengeGameManager::GetFirstUnpassedChapter(const DailyChallengeData& challenge) {
    int chapter = 0;
    // Stops at the last chapter without testing it, so the result stays a valid index unless the
    // list is empty.
    while (chapter + 1 < std::ssize(challenge.m_chapters) && GetIsPassed(challenge.m_chapters[chapter].m_progress))
        ++chapter;
    return chapter;
}

void ChallengeGameManager::OnTurnComplete(bool) {
    if (const DailyChallengeChapter* next = GetChapter(m_state.GetTurnsRemaining()))
        m_state.GetBoardGroup().SetCardsToSpawn(static_cast<int>(next->m_word.size()));
    // After the final turn the score is left standing.
    if (m_state.GetTurnsRemaining() > 0)
        m_state.SetScore(0);
}

// With five chapters, 2 turns left give index 3. With 0 left the index is 5, past the end, and
// GetChapter returns null.
int ChallengeGameManager::GetChapterIndex(int turnsRemaining) const {
    return ClampLongToInt(std::ssize(m_dailyChallengeData->m_chapters) - turnsRemaining);
}

const DailyChallengeChapter* ChallengeGameManager::GetChapter(int turnsRemaining) const {
    const int index = GetChapterIndex(turnsRemaining);
    const auto& chapters = m_dailyChallengeData->m_chapters;
    return GetInsideBounds(chapters, index) ? &chapters[index] : nullptr;
}

} // namespace glyph
