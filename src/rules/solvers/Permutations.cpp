#include "rules/solvers/Permutations.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "core/TextFunctions.h"

namespace glyph {

int64_t Permutations::CalculatePermutationCount(std::string_view value) {
    int64_t count = Factor(std::ssize(value));
    for (const int repeats : GetRepeatedCharacters(value))
        count /= Factor(repeats);
    return count;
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
