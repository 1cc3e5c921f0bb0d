#include "../../progress/Device.h"
#include "engine/render/Image.h"
#include "support/StageTest.h"
#include "ui/adventure/AdventureButtons.h"

namespace glyph {
namespace {

using AdventureBooks = StageTest;

// They narrow from 245 by 40 a book, and each may be 10 wider or narrower.
TEST_F(AdventureBooks, NarrowUpTheStackAndLoseTheirDifficultysOverlayByTheFifth) {
    Device device;
    for (const auto& [index, widest, opacity] : {std::tuple(-1, 285.0f, 1.0f), {0, 245, 0.8f}, {4, 85, 0}}) {
        Node& book = Show("<AdventureBook/>");
        book.Require<AdventureBookVisual>().Initialize(index, 1);
        Step();
        EXPECT_NEAR(book.GetSize().x, widest, 10.01f) << index;
        EXPECT_NEAR(book.Find("Overlay")->Require<Image>().GetColour().a, opacity, 0.001f) << index;
        EXPECT_LE(std::abs(book.GetLocalPosition().x), 3) << index;
    }
}

} // namespace
} // namespace glyph
