#include "rules/solvers/Permutations.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "core/TextFunctions.h"

#include <numeric>

namespace glyph {

int64_t Permutations::CalculatePermutationCount(std::string_view value) {
    // n! over the repeats' factorials, built as a product of binomials so that only a count too large for the result
    // overflows. Each step is exact: C(m + k, k) = C(m + k - 1, k - 1) * (m + k) / k.
    const auto repeated = GetRepeatedCharacters(value);
    std::vector<int> groups(repeated.begin(), repeated.end());
    groups.resize(groups.size() + value.size() - std::accumulate(repeated.begin(), repeated.end(), size_t{0}), 1);
    __int128 count = 1;
    int64_t placed = 0;
    for (const int repeats : groups) {
        for (int k = 1; k <= repeats; ++k) {
            count = count * ++placed / k;
            if (count > std::numeric_limits<int64_t>::max())
                return std::numeric_limits<int64_t>::max();
        }
    }
    return static_cast<int64_t>(count);
}

std::string Permutations::Factorial(std::string elements, int64_t remain) {
    std::string ordering;
    while (elements.size() > 1 && remain != 0) {
        const int64_t orderingsEach = Factor(std::ssize(elements) - 1);
        const int64_t index = remain / orderingsEach;
        if (index < 0 || index >= std::ssize(elements)) {
            Log::Error("Factorial failed, j:{} larger than numbers: {}", index, elements.size());
            break;
        }
        ordering += elements[index];
        elements.erase(index, 1);
        remain %= orderingsEach;
    }
    return ordering + elements;
}

} // namespace glyph
