#include "ui/notifications/BuildText.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

// The build counts the commits of its checkout, which every build that is tested is made from.
TEST(BuildText, ShipsTheNumberOfTheBuild) {
    EXPECT_THAT(BuildText::ReadBuildNumber(), testing::MatchesRegex("[0-9]+"));
}

} // namespace
} // namespace glyph
