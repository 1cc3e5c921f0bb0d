#include "rules/solvers/AutoSolver.h"

#include "core/Workers.h"
#include "rules/cards/State.h"
#include "rules/words/WordFinder.h"

namespace glyph {
namespace {

auto MakeWordSearch(const State& state) {
    auto excluded = state.GetIsCoopMode() ? state.GetWordState().m_excludedWords : OrderedSet<std::string>();
    return [letters = state.GetAvailableLetters(), excluded = std::move(excluded)] {
        return GetPossibleWords(letters, excluded);
    };
}

} // namespace

std::vector<Word> AutoSolver::GetPossibleWords(const State& state) {
    return MakeWordSearch(state)();
}

Future<std::vector<Word>> AutoSolver::GetPossibleWordsAsync(const State& state) {
    return Workers::Run(MakeWordSearch(state));
}

} // namespace glyph
