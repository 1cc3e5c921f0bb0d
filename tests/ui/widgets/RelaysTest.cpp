/*
 * Builds a screen from template text and clicks its buttons, checking that each click reaches its
 * targets by name or through the screen's root.
 */
#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/framework/UIScreen.h"

#include <gtest/gtest.h>

namespace glyph {
namespace {

TEST(Relays, AToggleFlipsEachTargetAndARelayPassesAClickOn) {
    Engine engine;
    engine.GetWorld().GetTemplates().AddText("Relayed.xml", R"(
        <LoadScreen class="FireEventComponent" fires="Dismiss">
          <Button name="Flip" class="ToggleButton" toggles="Shown, Hidden, Missing"/>
          <Button name="Relay" click="FireEvent"/>
          <Node name="Shown"/><Node name="Hidden" active="false"/>
        </LoadScreen>)");
    const Node& root = Instantiate("Relayed", engine.GetWorld().GetActiveScene());

    // The list also names Missing, which no node bears; the other two must flip regardless.
    EventSystem::Click(*root.Find("Flip"));
    EXPECT_FALSE(root.Find("Shown")->GetIsActive());
    EXPECT_TRUE(root.Find("Hidden")->GetIsActive());
    // The click raises FireEvent, which the root's FireEventComponent turns into Dismiss for the
    // screen.
    EventSystem::Click(*root.Find("Relay"));
    EXPECT_TRUE(root.Require<UIScreen>().GetIsDismissing());
}

} // namespace
} // namespace glyph
