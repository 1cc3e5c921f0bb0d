// Takes a daily challenge from chapter to chapter. Each is one turn, on a longer row, and is scored on its own.
#pragma once

#include "rules/modes/GameManager.h"

namespace glyph {

struct DailyChallengeChapter;
struct DailyChallengeData;

class ChallengeGameManager final : public ModeManager {
public:
    // Where a game of this challenge starts: the first chapter that lacks a star, or else the last.
    static int GetFirstUnpassedChapter(const DailyChallengeData& challenge);

    ChallengeGameManager(State& state, std::shared_ptr<DailyChallengeData> dailyChallengeData)
        : ModeManager(state), m_dailyChallengeData(std::move(dailyChallengeData)) {}

    void OnTurnComplete(bool redoing) override;

    const std::shared_ptr<DailyChallengeData>& GetDailyChallengeData() const { return m_dailyChallengeData; }
    // The chapter that is played with so many turns left. It counts from the end, since a game may start part-way.
    int GetChapterIndex(int turnsRemaining) const;
    // Null when there is none.
    const DailyChallengeChapter* GetChapter(int turnsRemaining) const;

private:
    std::shared_ptr<DailyChallengeData> m_dailyChallengeData;
};

} // namespace glyph
