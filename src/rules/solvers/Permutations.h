// The distinct orderings of a few letters, in lexicographic order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace glyph {

class Permutations {
public:
    // False, with nothing changed, after the last ordering.
    template <class List>
    static bool NextPermutation(List& list) {
        return !std::is_sorted(list.rbegin(), list.rend()) && std::next_permutation(list.begin(), list.end());
    }

    // Calls visit(ordering) for each in turn, until it returns false.
    template <class List, class Visitor>
    static void ForEach(List list, Visitor&& visit) {
        std::ranges::sort(list);
        while (visit(std::as_const(list)) && NextPermutation(list)) {
        }
    }

    // Taking equal letters A to Z as one, and any other character as unlike all. The largest number for more.
    static int64_t CalculatePermutationCount(std::string_view value);

    // The ordering with that number, counting from the one given and taking equal letters as distinct.
    static std::string Factorial(std::string elements, int64_t remain);
};

} // namespace glyph
