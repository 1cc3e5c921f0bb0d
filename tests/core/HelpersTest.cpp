/*
 * Checks the small number and text helpers by example, chiefly at ties, limits and empty input.
 */
#include "core/Numbers.h"
#include "core/TextFunctions.h"

#include <gtest/gtest.h>

#include <numeric>

namespace glyph {
namespace {

TEST(Numbers, AreGroupedAndRoundedHalfToEven) {
    const std::pair<int64_t, const char*> texts[] = {{0, "0"},        {999, "999"},           {-999, "-999"},
                                                     {1000, "1,000"}, {-120'000, "-120,000"}, {1'200'000, "1,200,000"}};
    for (const auto& [number, text] : texts)
        EXPECT_EQ(FormatNumber(number), text);
    // A tie goes to the even neighbour, and a value too large for the type becomes its maximum.
    const std::pair<double, int64_t> roundings[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {1e300, INT64_MAX}};
    for (const auto& [value, rounded] : roundings)
        EXPECT_EQ(RoundToLong(value), rounded);
    EXPECT_EQ(ClampLongToInt(-3'000'000'000), INT32_MIN);
    EXPECT_EQ((std::array{Factor(-3), Factor(0), Factor(5)}), (std::array<int64_t, 3>{0, 1, 120}));
}

TEST(TextFunctions, FindWhatTwoTextsShare) {
    EXPECT_EQ(GetOverlappingString("PLANET", "LANE"), (TextOverlap{"LANE", 1, 0}));
    // No longer run is shared, so the tie goes to the earliest letter of the first text.
    EXPECT_EQ(GetOverlappingString("STONE", "NOTES"), (TextOverlap{"S", 0, 4}));
    EXPECT_EQ(GetOverlappingString("CAT", "DOG"), std::nullopt);
    EXPECT_EQ(GetDifferenceOfStrings("BANANA", "NAB"), "ANA");
    // At equal length the letters left over are those of the second text.
    EXPECT_EQ(GetDifferenceOfStrings("CAT", "CAR"), "R");
    const auto counts = GetRepeatedCharacters("A-ZA");
    // The hyphen is not counted.
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 3);
    EXPECT_EQ(counts[0], 2);
}

TEST(TextFunctions, CleanAndJoin) {
    // A bracket pair with a line break inside is not taken for a tag, nor is a lone bracket.
    EXPECT_EQ(StripHTML("<b>1 <\n2></b> <"), "1 <\n2> <");
    EXPECT_EQ(UrlCombine("host//", "\\path"), "host/path");
    EXPECT_EQ(UrlCombine("", "/path"), "/path");
    EXPECT_FALSE(ContainsUncommonUnicodeCharacters("Hi there!\t~"));
    // The bar counts as uncommon although it is ASCII.
    EXPECT_TRUE(ContainsUncommonUnicodeCharacters("a|b"));
    EXPECT_TRUE(ContainsUncommonUnicodeCharacters("café"));
}

} // namespace
} // namespace glyph
