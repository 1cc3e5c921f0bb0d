// Tells a player what the board could spell.
#pragma once

#include "core/Future.h"
#include "rules/words/Word.h"

#include <vector>

namespace glyph {

class State;

class AutoSolver {
public:
    // From every card that the active player may use, best first. In co-op, less the words already spelled.
    static std::vector<Word> GetPossibleWords(const State& state);
    // Reads the game at once and searches on a worker, so play can go on.
    static Future<std::vector<Word>> GetPossibleWordsAsync(const State& state);
};

} // namespace glyph
