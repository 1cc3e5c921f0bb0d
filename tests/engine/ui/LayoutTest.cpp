/*
 * Lays out small trees written as markup and checks where the boxes end up. Show builds a tree,
 * and DescribeChildren turns the result into text that a table of cases can state in full. The
 * later tests change a label's text or the display after that, and check that sizes and places
 * follow through Layout::Rebuild or Step.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "support/StageTest.h"

namespace glyph {
namespace {

using Layouts = StageTest;

// "x,y widthxheight" for each active child, from the parent's top left.
std::string DescribeChildren(const Node& parent) {
    std::string text;
    for (const Node* child : parent.GetChildren()) {
        const Rect box = child->GetWorldBounds();
        // World y points up, so the distance from the top is the difference between the two upper
        // edges.
        const Rect frame = parent.GetWorldBounds();
        if (child->GetIsActive())
            text += fmt::format("{}{},{} {}x{}", text.empty() ? "" : " | ", std::lround(box.m_min.x - frame.m_min.x),
                                std::lround(frame.GetMax().y - box.GetMax().y), std::lround(box.m_size.x),
                                std::lround(box.m_size.y));
    }
    return text;
}

TEST_F(Layouts, PlaceChildrenByTheRules) {
    // An inactive child takes neither room nor a gap: the third node of the first case starts at
    // 10 + 20 + 8 = 38, where 8 is the default gap. Growing children share what is left by weight:
    // 200 - 30 - 2 * 10 = 150 splits into 50 and 100. In the grid two columns fit, as 2 * 45 + 10
    // is within 110 and a third is not, and each widens to 50.
    const std::pair<const char*, const char*> cases[] = {
        {"<Column width='100' padding='10'><Node height='20'/><Node active='false' size='50'/><Node "
         "size='30'/></Column>",
         "10,10 80x20 | 35,38 30x30"},
        {"<Row size='200 40' gap='10'><Node size='30'/><Node grow='1' height='10'/><Node grow='2' height='40'/></Row>",
         "0,5 30x30 | 40,15 50x10 | 100,0 100x40"},
        {"<Row size='200 10' gap='0' align='stretch'><Node grow='1' maxWidth='30'/><Node grow='1'/></Row>",
         "0,0 30x10 | 30,0 170x10"},
        {"<Row size='100 20' justify='between' align='end'><Node size='10'/><Node size='10' alignSelf='start'/></Row>",
         "0,10 10x10 | 90,0 10x10"},
        // Too little room is taken from the largest that can give, and never from what is fixed.
        {"<Column size='10 100' gap='0'><Node height='200' minHeight='0'/><Node height='20' minHeight='0'/>"
         "<Node height='50'/></Column>",
         "0,0 10x30 | 0,30 10x20 | 0,50 10x50"},
        {"<Row gap='0'><Node anchor='fill'/><Node size='20'/><Node size='4' anchor='top right'/></Row>",
         "0,0 20x20 | 0,0 20x20 | 16,0 4x4"},
        {"<Node><Column anchor='fill' margin='5'><Node size='20 10'/></Column></Node>", "5,5 20x10"},
        {"<Grid width='110' gap='10' minCellWidth='45' centred='true'><Node aspect='2'/><Node height='5'/>"
         "<Node height='5'/></Grid>",
         "0,0 50x25 | 60,0 50x25 | 30,35 50x5"},
        {"<Wrap width='50' gap='5'><Node size='20'/><Node size='25 20'/><Node size='10'/></Wrap>",
         "0,0 20x20 | 25,0 25x20 | 0,25 10x10"},
    };
    for (const auto& [xml, expected] : cases)
        EXPECT_EQ(DescribeChildren(Show(xml)), expected) << xml;
}

TEST_F(Layouts, APanelGrowsAroundItsWrappedText) {
    Node& panel =
        Show("<Panel width='220'><Row><Label name='Long' text='Hi' grow='1'/><Label name='Value' text='12 pts'/>"
             "</Row><Button text='OK'/></Panel>");
    const float before = panel.GetSize().y;
    auto& label = Get("Long").Require<Label>();
    label.SetText("Matched letters tumble to the end of the row, where they can spell again.");
    // No Step runs before the checks, so this call alone must bring the sizes up to date.
    Layout::Rebuild(panel);
    EXPECT_GE(label.GetLineCount(), 3);
    EXPECT_FALSE(label.GetIsOverflowing());
    EXPECT_EQ(Get("Value").Require<Label>().GetLineCount(), 1);
    // Going from one line to at least three adds two lines or more, each taller than the font
    // size.
    EXPECT_GT(panel.GetSize().y, before + 2 * label.GetFontSize());
}

TEST_F(Layouts, FollowTheDisplayAndItsSafeArea) {
    World::Get().GetTemplates().AddText("Turning.xml", R"(
        <Canvas class="CanvasScaler" reference="100 200" landscape:reference="200 100">
          <Split name="Safe" class="SafeArea" gap="0"><Node grow="1"/><Node grow="1"/></Split>
        </Canvas>)");
    m_canvas = &Instantiate("Turning", World::Get().GetActiveScene());
    // The scale is the smaller of 200 / 100 and 500 / 200, so the canvas is 100x250 units.
    // Children are described in pixels: the 400 below the inset split into two of 200.
    World::Get().SetDisplay({{200, 500}, {.m_top = 100}});
    Step();
    EXPECT_EQ(m_canvas->GetSize(), Vec2(100, 250));
    EXPECT_EQ(DescribeChildren(Get("Safe")), "0,0 200x200 | 0,200 200x200");
    World::Get().SetDisplay({{600, 300}});
    Step();
    EXPECT_EQ(DescribeChildren(Get("Safe")), "0,0 300x300 | 300,0 300x300");
}

class MeasureCounter : public Component, public LayoutContent {
public:
    SizeRange MeasureWidth() const override { return {10, 10}; }
    SizeRange MeasureHeight(float) const override {
        ++m_count;
        return {10, 10};
    }
    mutable int m_count = 0;
};
// Lets the markup below name the component as a tag.
REGISTER_COMPONENT(MeasureCounter);

TEST_F(Layouts, MeasureOnlyWhatHasChanged) {
    Node& column = Show("<Column width='100'><Label text='One'/><Row><MeasureCounter/></Row></Column>");
    const auto& counter = *column.GetComponentInChildren<MeasureCounter>();
    const int measured = counter.m_count;
    const float y = GetMiddle("MeasureCounter").y;
    Get("Label").Require<Label>().SetText("One\nTwo");
    Step(3);
    EXPECT_LT(GetMiddle("MeasureCounter").y, y);
    // The row moved down for the second line, yet its unchanged content was not measured again.
    EXPECT_EQ(counter.m_count, measured);
}

} // namespace
} // namespace glyph
