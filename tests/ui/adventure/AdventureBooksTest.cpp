#include "../../progress/Device.h"
#include "board/looks/ColourCycle.h"
#include "engine/render/Image.h"
#include "support/StageTest.h"
#include "ui/adventure/AdventureButtons.h"

namespace glyph {
namespace {

using AdventureBooks = StageTest;

// They narrow from 245 by 40 a book, and each may be 10 wider or narrower; each is the difficulty's book, as it is
// drawn, and the difficulty's deepest colour over it fades by a fifth a book. The book under the stack lies its own
// height below the first level's.
TEST_F(AdventureBooks, NarrowUpTheStackAndLoseTheirDifficultysOverlayByTheFifth) {
    Device device;
    for (const auto& [index, width, opacity] : {std::tuple(-1, 285.0f, 1.0f), {0, 245, 0.8f}, {4, 85, 0}}) {
        Node& book = Show("<AdventureBook height='38'/>");
        book.Require<AdventureBookVisual>().Initialize(index, 1, index < 0);
        Step();
        EXPECT_NEAR(book.GetSize().x, width, 10.01f) << index;
        const Image& image = book.Require<Image>();
        EXPECT_EQ(image.GetSprite(), &ColourCycle::GetBookSprite(1)) << index;
        EXPECT_EQ(image.GetColour(), Colour()) << index;
        const Colour overlay = book.Find("Overlay")->Require<Image>().GetColour();
        EXPECT_NEAR(overlay.a, opacity, 0.001f) << index;
        EXPECT_EQ(overlay.WithAlpha(1), ColourCycle::GetColour(1, 4).WithAlpha(1)) << index;
        EXPECT_LE(std::abs(book.GetAnchoredPosition().x), 3) << index;
        EXPECT_EQ(book.GetAnchoredPosition().y, index < 0 ? -38 : 0) << index;
    }
}

} // namespace
} // namespace glyph
