/*
 * Checks curves and gradients parsed from text, the eases between their keys, and SmoothDamp's
 * independence of the frame length.
 */
#include "engine/math/Curve.h"

#include <gtest/gtest.h>

namespace glyph {
namespace {

TEST(Curve, EasesBetweenKeysAndHoldsItsEnds) {
    // Step belongs to the stretch before its key, so 20 holds until 4; times outside the keys give
    // the nearest end.
    const Curve curve = Curve::Parse("1: 10, 2: 20, 4: 0 step");
    for (const auto& [time, value] : {std::pair{0.0f, 10.0f}, {1.5f, 15}, {3.9f, 20}, {4, 0}, {9, 0}})
        EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
    EXPECT_EQ(Gradient::Parse("0: black, 1: #FFFFFF/0").Evaluate(0.5f), (Colour{0.5f, 0.5f, 0.5f, 0.5f}));
    for (const char* bad : {"1: 0, 0: 1", "0: 1 wobbly", "0: 1, 2", "0:"})
        EXPECT_THROW(Curve::Parse(bad), std::invalid_argument) << bad;
}

TEST(Curve, EveryEaseButStepIsContinuous) {
    for (const Ease ease : GetEnumValues<Ease>()) {
        // STEP jumps by design, so it is left out.
        for (int i = 0; i < 1000 && ease != Ease::STEP; ++i)
            ASSERT_NEAR(ApplyEase(ease, i / 1000.0f), ApplyEase(ease, (i + 1) / 1000.0f), 0.02) << ToString(ease);
    }
}

TEST(SmoothDamp, DoesNotDependOnTheFrameRate) {
    float fine = 0, fineVelocity = 0, coarseVelocity = 0;
    for (int frame = 0; frame < 30; ++frame)
        fine = SmoothDamp(fine, 1.0f, fineVelocity, 0.2f, 0.01f);
    // One step of 0.3 seconds must land where thirty of 0.01 do.
    EXPECT_NEAR(SmoothDamp(0.0f, 1.0f, coarseVelocity, 0.2f, 0.3f), fine, 1e-4);
}

} // namespace
} // namespace glyph
