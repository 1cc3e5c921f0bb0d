/*
 * Compares versions as lists of numbers, so that 1.9.0 is older than 1.10.0, which comparing text
 * would get wrong.
 */
#include "core/Version.h"

#include "core/Strings.h"

namespace glyph {
namespace {

// Empty when any of them is not a number.
std::vector<int> ParseReleaseNumbers(std::string_view version) {
    std::vector<int> numbers;
    // "1.2.3" is cut to "1.2." and gives 1 and 2; without a dot nothing is left.
    for (const std::string_view part : Split(version.substr(0, version.rfind('.') + 1), '.')) {
        if (const auto number = ParseNumber<int>(part))
            numbers.push_back(*number);
        else if (!part.empty())
            return {};
    }
    return numbers;
}

} // namespace

bool GetIsOlderRelease(std::string_view version, std::string_view other) {
    const std::vector<int> own = ParseReleaseNumbers(version);
    const std::vector<int> others = ParseReleaseNumbers(other);
    return own.size() == others.size() && own < others;
}

} // namespace glyph
