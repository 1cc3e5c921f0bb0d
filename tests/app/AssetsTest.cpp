#include "engine/animation/ClipSet.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"

#include <gtest/gtest.h>

namespace glyph {
namespace {

// Here, because only the whole game knows every component.
TEST(Assets, EveryTemplateAndClipSetLoads) {
    World world;
    EXPECT_NO_THROW(ClipSet::CheckAll());
    EXPECT_NO_THROW(world.GetTemplates().CheckAll());
}

} // namespace
} // namespace glyph
