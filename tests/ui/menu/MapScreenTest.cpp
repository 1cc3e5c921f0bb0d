#include "ui/menu/MapScreen.h"

#include "support/StageTest.h"

namespace glyph {
namespace {

using LevelMap = StageTest;

TEST_F(LevelMap, OpensOneLevelBeyondThoseBeaten) {
    MapScreen::OnLevelComplete();
    std::vector<bool> open;
    for (const auto* button : Show("<LevelMap levels='A, B, C'/>").GetComponentsInChildren<LevelButton>())
        open.push_back(button->GetCanSelect());
    EXPECT_THAT(open, testing::ElementsAre(true, true, false));
}

} // namespace
} // namespace glyph
