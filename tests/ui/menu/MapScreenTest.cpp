#include "ui/menu/MapScreen.h"

#include "support/StageTest.h"

namespace glyph {
namespace {

using LevelMap = StageTest;

// The levels beaten are kept for the whole run, so this counts on from wherever an earlier map left them.
TEST_F(LevelMap, OpensOneLevelBeyondThoseBeaten) {
    const auto shownOpen = [this] {
        std::vector<bool> open;
        for (const auto* button : Show("<LevelMap levels='A, B, C, D, E, F'/>").GetComponentsInChildren<LevelButton>())
            open.push_back(button->GetCanSelect());
        return open;
    };
    const std::vector<bool> before = shownOpen();
    const auto opened = std::ranges::count(before, true);
    ASSERT_LT(opened, 5);
    EXPECT_TRUE(std::ranges::is_partitioned(before, std::identity{}));

    MapScreen::OnLevelComplete();
    const std::vector<bool> after = shownOpen();
    EXPECT_EQ(std::ranges::count(after, true), opened + 1);
    EXPECT_TRUE(std::ranges::is_partitioned(after, std::identity{}));
}

} // namespace
} // namespace glyph
