/*
 * Runs GetIsOlderRelease over a table of pairs: parts compare as numbers, so 1.9.0 is older than
 * 1.10.0.
 */
#include "core/Version.h"

#include <gtest/gtest.h>

namespace glyph {
namespace {

TEST(Version, IsOlderByTheFirstNumberThatDiffers) {
    // A difference in the third number alone gives false, and so does a version without three
    // numbers.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"1.4.2", "1.5.0", true},  {"1.9.0", "1.10.0", true}, {"1.9.0", "2.0.0", true},
        {"2.0.0", "1.5.0", false}, {"1.5.0", "1.5.1", false}, {"1.0.0", "", false},
        {"1.0.0", "2.0", false},   {"1.0.0", "2.x.0", false}, {"1", "2", false},
    };
    for (const auto& [version, other, isOlder] : cases)
        EXPECT_EQ(GetIsOlderRelease(version, other), isOlder) << version << " against " << other;
}

} // namespace
} // namespace glyph
