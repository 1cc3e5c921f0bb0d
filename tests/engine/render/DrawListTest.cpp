#include "engine/render/DrawList.h"

#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace glyph {
namespace {

// As the window's frames are compared.
constexpr DrawList::Slack UNSEEN{.m_shift = 0.25f, .m_fade = 2};
constexpr DrawList::Slack SLIGHT{.m_shift = 1, .m_fade = 16, .m_measure = 1, .m_texturePlace = 1 / 1024.0f};

const Material PLAIN("slab");

Quad MakeQuad(const Extent& box, uint8_t alpha) {
    Quad quad{};
    const glm::vec2 corners[] = {box.m_min, {box.m_max.x, box.m_min.y}, box.m_max, {box.m_min.x, box.m_max.y}};
    for (size_t corner = 0; corner < quad.size(); ++corner) {
        quad[corner].m_position = corners[corner];
        quad[corner].m_colour = Pixel(255, 255, 255, alpha);
    }
    return quad;
}

// One thing on a target of 100 by 100, whose quads may lie beyond the target where the thing reaches into it.
DrawList MakeList(const Extent& thing, const std::vector<Extent>& quads, uint8_t alpha) {
    DrawList list;
    list.Reset({100, 100});
    if (list.Begin(PLAIN, nullptr, thing)) {
        for (const Extent& quad : quads)
            list.Add(MakeQuad(quad, alpha));
    }
    return list;
}

struct ChangeCase {
    std::string m_name;
    std::vector<Extent> m_before;
    std::vector<Extent> m_after;
    uint8_t m_alphaAfter;
    DrawList::Change m_change;
};

// A change that waits for its turn is told without the boxes that it would be drawn in, so it must be told as those
// boxes would tell it: whether any reaches into the target, even once joined with another.
TEST(DrawLists, ASlightChangeThatWaitsIsToldAsItsBoxesWould) {
    using Change = DrawList::Change;
    const Extent row{{-50, 0}, {150, 10}};
    const Extent inside{{10, 2}, {20, 8}};
    const ChangeCase cases[] = {
        {"nothing", {inside}, {inside}, 200, Change::NONE},
        {"a move too small to see", {inside}, {{{10.1f, 2}, {20.1f, 8}}}, 200, Change::NONE},
        {"a slight fade", {inside}, {inside}, 195, Change::SLIGHT},
        {"a slight fade beyond both sides", {{{-40, 0}, {-20, 10}}, {{120, 0}, {140, 10}}}, {}, 195, Change::NONE},
        // Thin enough to be joined into one box, across the target.
        {"a slight fade of slivers on both sides",
         {{{-12, 0}, {-2, 1}}, {{102, 0}, {112, 1}}},
         {},
         195,
         Change::SLIGHT},
        {"a marked move", {inside}, {{{30, 2}, {40, 8}}}, 200, Change::MARKED},
    };
    for (const ChangeCase& test : cases) {
        const std::vector<Extent>& after = test.m_after.empty() ? test.m_before : test.m_after;
        const DrawList earlier = MakeList(row, test.m_before, 200);
        const DrawList later = MakeList(row, after, test.m_alphaAfter);
        std::vector<Extent> areas;
        EXPECT_EQ(later.GetChangeFrom(earlier, UNSEEN, SLIGHT, areas), test.m_change) << test.m_name;
        EXPECT_EQ(areas.empty(), test.m_change == Change::NONE) << test.m_name;

        DrawList held;
        EXPECT_EQ(later.GetChangeFrom(earlier, UNSEEN, SLIGHT, areas, &held), test.m_change) << test.m_name;
        EXPECT_EQ(areas.empty(), test.m_change != Change::MARKED) << test.m_name;
        EXPECT_EQ(held.GetBatches().empty(), test.m_change != Change::MARKED) << test.m_name;
    }
}

} // namespace
} // namespace glyph
