/*
 * Splits the orderings of a word's letters into alphabetical ranges, searches these on the workers
 * and keeps the best line-up of all.
 */
#include "rules/solvers/MatchCountSolver.h"

#include "core/Workers.h"
#include "rules/cards/CardGroup.h"
#include "rules/solvers/Permutations.h"

#include <array>

namespace glyph {
namespace {

constexpr int SHARE_COUNT = 5;

} // namespace

MatchCountSolver::MatchCountSolver(std::string word)
    : m_best(Workers::Run([word = std::move(word)] { return Search(word); })) {}

MatchCountSolver::Best MatchCountSolver::Search(std::string word) {
    std::ranges::sort(word);
    const int64_t count = Permutations::CalculatePermutationCount(word);
    // Repeated letters make the shares uneven, but once sorted they always cover every ordering.
    std::array<std::string, SHARE_COUNT + 1> bounds;
    // For ABCDEF, 720 orderings make shares of 144, and share 1 starts at BCADEF. With fewer than
    // 5 orderings the share size is 0, so every start is the sorted word and the last share covers
    // everything.
    for (int share = 0; share < SHARE_COUNT; ++share)
        bounds[share] = Permutations::Factorial(word, count / SHARE_COUNT * share);
    bounds.back().assign(word.rbegin(), word.rend());
    std::ranges::sort(bounds);

    std::array<Best, SHARE_COUNT> results;
    Workers::ForEach(SHARE_COUNT,
                     [&](size_t share) { results[share] = SearchRange(bounds[share], bounds[share + 1]); });
    // The first of equal maxima is returned, and the shares are in alphabetical order, so the
    // earliest line-up wins.
    return *std::ranges::max_element(results, {}, &Best::m_matches);
}

MatchCountSolver::Best MatchCountSolver::SearchRange(std::string letters, const std::string& endpoint) {
    Best best;
    do {
        if (const int matches = CardGroup::GetMatchCount(letters); matches > best.m_matches)
            best = {matches, letters};
    } while (letters != endpoint && Permutations::NextPermutation(letters));
    return best;
}

} // namespace glyph
