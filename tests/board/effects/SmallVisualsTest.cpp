#include "board/effects/DebugVisual.h"
#include "board/game/BoardTest.h"
#include "board/looks/BoardVisual.h"
#include "board/looks/CameraController.h"
#include "engine/animation/Animator.h"
#include "engine/render/Graphic.h"
#include "support/StageTest.h"

namespace glyph {
namespace {

using SmallVisuals = StageTest;

TEST_F(SmallVisuals, AMarkLiesBetweenItsEndsAndIsGoneAfterItsTime) {
    Node& parent = Show("<Node name='Board' scale='2'/>");
    const Colour cherry = Colour::Parse("cherry");
    Node& line = DebugVisual::MarkLine(parent, {2, 2}, {2, 8}, cherry, 0.5f).GetNode();
    EXPECT_EQ(line.GetWorldPosition(), Vec2(2, 5));
    EXPECT_FLOAT_EQ(line.GetSize().y * 2, 6);
    EXPECT_FLOAT_EQ(line.GetRotation(), 0);
    EXPECT_EQ(line.Require<Graphic>().GetColour(), cherry);
    EXPECT_FLOAT_EQ(DebugVisual::MarkLine(parent, {0, 0}, {-3, 0}, cherry, 1).GetNode().GetRotation(), 90);

    const Handle<Node> dot = DebugVisual::MarkPoint(parent, {1, -1}, cherry, 0.5f).GetNode();
    EXPECT_EQ(dot->GetWorldPosition(), Vec2(1, -1));
    Step(30);
    EXPECT_TRUE(dot);
    Step(2);
    EXPECT_FALSE(dot);
}

TEST_F(BoardTest, APlayersBandSaysWhoTheyAreAndSpansTheView) {
    Start(GameMode::COOPERATIVE, "CAT");
    World::Get().GetTemplates().AddText("Band.xml", R"(
        <BoardVisual><Label ref="mode" name="Mode"/><Label ref="name" name="Name"/><Label ref="level" name="Level"/>
            <Animator ref="active" name="Active"/>
            <Slab ref="widen" name="Strip" size="3 1"/></BoardVisual>)");
    auto& band = Instantiate<BoardVisual>("Band", GetView().GetNode());
    const auto getText = [&band](std::string_view name) {
        return band.GetNode().Find(name)->Require<Label>().GetText();
    };
    for (const auto& [gameMode, text] :
         {std::pair(GameMode::UNDECIDED, ""), {GameMode::COOPERATIVE_ZEN, "Zen"}, {GameMode::ADVANCED, "Advanced"}}) {
        band.SetGameMode(gameMode);
        EXPECT_EQ(getText("Mode"), text);
    }
    PlayerEntry player("partner", "Robin", true);
    player.m_level = 12;
    band.SetPlayer(player);
    EXPECT_EQ(getText("Name"), "Robin");
    EXPECT_EQ(getText("Level"), "Level 12");
    band.SetIsActivePlayer(true);
    EXPECT_TRUE(band.GetNode().Find("Active")->Require<Animator>().GetBool("display"));

    Step();
    EXPECT_FLOAT_EQ(band.GetNode().Find("Strip")->GetSize().x, 2 * CameraController::Instance().GetCameraWidth());
    EXPECT_FLOAT_EQ(band.GetNode().Find("Strip")->GetSize().y, 1);
}

} // namespace
} // namespace glyph
