/*
 * Checks colour conversion to Oklab and back, blending there, and OklabBlend, which keeps its last
 * answer. Exact comparison with a fresh OklabLerp shows whether a kept answer is out of date.
 */
#include "engine/math/Oklab.h"

#include "support/Stage.h"

namespace glyph {
namespace {

TEST(Oklab, MatchesThePublishedValuesAndComesBack) {
    const Lab red = ToOklab({1, 0, 0});
    EXPECT_NEAR(red.L, 0.62796f, 1e-4f);
    EXPECT_NEAR(red.a, 0.22486f, 1e-4f);
    EXPECT_NEAR(red.b, 0.12585f, 1e-4f);
    // Lab carries no alpha, so each colour comes back opaque and is compared that way.
    for (const auto& [name, colour] : Colour::GetTheme())
        EXPECT_EQ(ToColor(ToOklab(colour)).ToHex(), colour.WithAlpha(1).ToHex()) << name;
}

TEST(Oklab, BlendsAreClampedAndOnlyAGradientKeepsAlpha) {
    EXPECT_THAT(OklabLerp({0, 0, 0, 0}, {1, 1, 1, 0}, 0.5f), LooksLike("#636363"));
    // A t of 2 counts as 1, and the result is opaque though both inputs have alpha 0.
    EXPECT_THAT(OklabLerp({0, 0, 0, 0}, {1, 0, 0, 0}, 2), LooksLike("#FF0000"));

    const auto gradient = Gradient::Parse("1: black/0, 3: white out");
    EXPECT_THAT(EvaluateOklab(gradient, 0), LooksLike("black/0"));
    EXPECT_THAT(EvaluateOklab(gradient, 2), LooksLike("#636363/0.5"));
    EXPECT_THAT(EvaluateOklab(gradient, 9), LooksLike("white"));
}

// It answers a blend again from what it kept only when asked exactly the same.
TEST(Oklab, AKeptBlendFollowsEveryChangeOfWhatItBlends) {
    OklabBlend blend;
    Colour from{0.2f, 0.4f, 0.6f, 1};
    Colour to{0.9f, 0.1f, 0.3f, 1};
    float t = 0.6f;
    const auto expectFresh = [&](const char* change) {
        EXPECT_EQ(blend(from, to, t), OklabLerp(from, to, t)) << change;
        // Nothing has changed since the line above, so this call may use the kept answer, which
        // must be equal.
        EXPECT_EQ(blend(from, to, t), OklabLerp(from, to, t)) << change << ", asked again";
    };
    expectFresh("first");
    from.r = 0.25f;
    expectFresh("from");
    to.b = 0.35f;
    expectFresh("to");
    t = 0.3f;
    expectFresh("t");
}

} // namespace
} // namespace glyph
