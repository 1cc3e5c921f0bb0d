/*
 * Checks that NAMED_ENUM ties names to declared values, even across a gap.
 */
#include "core/Enum.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

NAMED_ENUM(Fruit, APPLE, PEAR = 4, PLUM, MAX);

TEST(Enum, NamesFollowTheDeclaredValues) {
    EXPECT_EQ(ToString(Fruit::PLUM), "PLUM");
    // A value without a name is written as its number.
    EXPECT_EQ(ToString(static_cast<Fruit>(2)), "2");
    EXPECT_EQ(ParseEnum<Fruit>("PEAR"), Fruit::PEAR);
    EXPECT_EQ(ParseEnum<Fruit>("pear"), std::nullopt);
    // MAX is left out.
    EXPECT_THAT(GetEnumValues<Fruit>(), testing::ElementsAre(Fruit::APPLE, Fruit::PEAR, Fruit::PLUM));
}

} // namespace
} // namespace glyph
