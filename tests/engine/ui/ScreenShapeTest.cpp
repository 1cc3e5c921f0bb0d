/*
 * Checks tablet detection and the choice of UI size at their limits.
 */
#include "engine/ui/ScreenShape.h"

#include <gtest/gtest.h>

namespace glyph {
namespace {

TEST(ScreenShape, LimitsAreInclusiveAndHalvesGoToEven) {
    EXPECT_TRUE(GetIsTablet({{1200, 1000}}));
    EXPECT_TRUE(GetIsTablet({{800, 1000}}));
    EXPECT_FALSE(GetIsTablet({{900, 1000}}));
    // 15 is 2.5 sixes and goes to 12, while 21 is 3.5 and goes to 24.
    for (const auto& [count, closest] : {std::pair(4.5f, 6), {7.5f, 6}, {12, 12}, {15, 12}, {21, 24}})
        EXPECT_EQ(GetClosestSizeUI(count), closest) << count;
}

} // namespace
} // namespace glyph
