// Tells a player what the board could spell, and a developer what it could score.
#pragma once

#include "core/Future.h"
#include "rules/solvers/ComparableGameState.h"
#include "rules/solvers/ZenSolver.h"
#include "rules/words/Word.h"

#include <optional>
#include <vector>

namespace glyph {

class AutoSolver {
public:
    // From every card that the active player may use, best first. In co-op, less the words already spelled.
    static std::vector<Word> GetPossibleWords(const State& state);
    // Reads the game at once and searches on a worker, so play can go on.
    static Future<std::vector<Word>> GetPossibleWordsAsync(const State& state);

    // Tries every way to go on moving in this turn, and logs and returns the board that scores most. None in Zen modes
    // and when nothing can be matched. The cost grows faster than the factorial of the number of cards.
    static std::optional<ComparableGameState> AdvancedSolve(const State& state);

    // Starts rating the board, unless a rating is still under way.
    void SolveThreaded(State& state);
    // Null before the first rating.
    ZenSolver* GetZenSolver() { return m_zenSolver ? &*m_zenSolver : nullptr; }

private:
    std::optional<ZenSolver> m_zenSolver;
};

} // namespace glyph
