// Rates a board by playing every ordering of its letters that holds a word. The orderings are played one after another,
// in lexicographic order, so a rating never depends on timing.
#pragma once

#include "core/Future.h"
#include "rules/records/AdventureModeData.h"
#include "rules/records/DailyChallengeData.h"

#include <functional>
#include <stop_token>

namespace glyph {

class State;

class ZenSolver {
public:
    // On the calling thread. The game is left as it was.
    static std::vector<MatchCombo> Rate(State& state);

    // Starts rating a copy on a worker. Outside daily modes the game is given a level if it has none.
    explicit ZenSolver(State& state, std::function<void()> onComplete = {});
    ~ZenSolver() { Cleanup(); }
    ZenSolver(const ZenSolver&) = delete;
    ZenSolver& operator=(const ZenSolver&) = delete;

    // Poll this. The first call after the worker is done fills in the level or chapter and runs the callback, so the
    // caller's thread is the only one to touch them.
    bool GetIsComplete();
    // Stops the work. An unfinished solver then never completes.
    void Cleanup() { m_stop.request_stop(); }

    // Null in daily modes, which rate a chapter instead.
    const std::shared_ptr<AdventureModeData>& GetAdventureModeData() const { return m_adventureModeData; }
    const DailyChallengeChapter& GetDailyChallengeInfo() const { return m_dailyChapter; }
    const std::vector<MatchCombo>& GetMatchCombos() const { return m_matchCombos; }

private:
    std::stop_source m_stop;
    Future<std::vector<MatchCombo>> m_rating;
    std::function<void()> m_onCompleteCallback;
    bool m_completedSolve = false;

    std::vector<MatchCombo> m_matchCombos;
    std::shared_ptr<AdventureModeData> m_adventureModeData;
    DailyChallengeChapter m_dailyChapter;
};

} // namespace glyph
