/*
 * Lays children out one after another in a row or a column. Widths are shared out first and
 * heights are measured at those widths, both when measuring and when placing, so that wrapped text
 * gets the height it needs. Share gives the sizes along either axis: along the stack it squeezes
 * or grows the children to suit the room, across it each child is sized alone. PlaceItems then
 * aligns the boxes across the stack, and Justify spreads them along it.
 */
#include "engine/ui/Stack.h"

#include "engine/scene/ComponentTable.h"

#include <numeric>

namespace glyph {
namespace {

// Sums of sizes are a rounding error apart from the sizes they were measured as.
constexpr float TOLERANCE = 0.01f;

// The sizes at the highest level whose total fits the room. No size may fall as the level rises.
template <class SizeAt>
std::vector<float> FillUpTo(float room, float highestLevel, size_t count, SizeAt sizeAt) {
    // Each halving cuts the interval in two, so from 1000 the level ends up within about 0.0001.
    constexpr int HALVINGS = 24;
    float low = 0;
    float high = highestLevel;
    for (int step = 0; step < HALVINGS; ++step) {
        const float level = (low + high) / 2;
        float total = 0;
        for (size_t i = 0; i < count; ++i)
            total += sizeAt(i, level);
        (total <= room ? low : high) = level;
    }
    std::vector<float> sizes;
    // When even the highest level fits, high has never moved and is exact, while low has only come
    // close. Otherwise the two are almost equal by now.
    for (size_t i = 0; i < count; ++i)
        sizes.push_back(sizeAt(i, high));
    return sizes;
}

std::vector<SizeRange> MeasureWidths(const std::vector<Node*>& items) {
    std::vector<SizeRange> ranges;
    for (const Node* item : items)
        ranges.push_back(Layout::MeasureWidth(*item));
    return ranges;
}

std::vector<SizeRange> MeasureHeights(const std::vector<Node*>& items, const std::vector<float>& widths) {
    std::vector<SizeRange> ranges;
    for (size_t i = 0; i < items.size(); ++i)
        ranges.push_back(Layout::MeasureHeight(*items[i], widths[i]));
    return ranges;
}

} // namespace

REGISTER_COMPONENT(Row);
REGISTER_COMPONENT(Column);

void Stack::Describe(ComponentTable<Stack>& table) {
    table.Inherit<LayoutGroup>()
        .Field("direction", &Stack::m_direction)
        .Field("justify", &Stack::m_justification)
        .Field("align", &Stack::m_alignment);
}

SizeRange Stack::MeasureItemsWidth(const Items& items) const {
    return Combine(items, MeasureWidths(items), HORIZONTAL);
}

SizeRange Stack::MeasureItemsHeight(const Items& items, float width) const {
    // Sharing the widths here as PlaceItems does keeps the measured height true to the widths the
    // children will get.
    return Combine(items, MeasureHeights(items, Share(items, MeasureWidths(items), HORIZONTAL, width)), VERTICAL);
}

std::vector<Rect> Stack::PlaceItems(const Items& items, Vec2 size) const {
    const std::vector<float> widths = Share(items, MeasureWidths(items), HORIZONTAL, size.x);
    const std::vector<float> heights = Share(items, MeasureHeights(items, widths), VERTICAL, size.y);

    const int across = 1 - GetAxis();
    std::vector<Rect> boxes;
    for (size_t i = 0; i < items.size(); ++i) {
        Rect& box = boxes.emplace_back(Vec2(0), Vec2(widths[i], heights[i]));
        // A stretched child normally fills the room, which makes its offset zero. One held back by
        // a maximum or a fixed size is centred: 60 wide in 100 starts at 20.
        const Alignment alignment = GetAlignment(*items[i]);
        if (alignment != Alignment::START)
            box.m_min[across] = (size[across] - box.m_size[across]) * (alignment == Alignment::END ? 1 : 0.5f);
    }
    Justify(boxes, size[GetAxis()]);
    return boxes;
}

Alignment Stack::GetAlignment(const Node& item) const {
    const Alignment usual = m_direction == StackDirection::ROW ? Alignment::CENTRE : Alignment::STRETCH;
    // The child's own wish comes first, then the group's, then the usual one for the direction.
    return LayoutElement::Of(item).m_alignment.value_or(m_alignment.value_or(usual));
}

SizeRange Stack::Combine(const Items& items, const std::vector<SizeRange>& ranges, int axis) const {
    // Across the stack the children lie side by side, so the largest minimum and the largest
    // preferred size count, possibly from different children.
    if (axis != GetAxis())
        return {std::ranges::max(ranges, {}, &SizeRange::m_min).m_min,
                std::ranges::max(ranges, {}, &SizeRange::m_preferred).m_preferred};

    // Growing children keep their proportions, so the one that needs most for its share decides for them all.
    float level = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (const float grow = LayoutElement::Of(*items[i]).m_grow; grow > 0)
            level = std::max(level, ranges[i].m_preferred / grow);
    }
    // For example, preferred sizes of 100 and 120 with grow 1 and 2 give levels of 100 and 60. At
    // level 100 the second asks for 200, so with a gap of 8 the total is 308.
    SizeRange total{GetGaps(items.size()), GetGaps(items.size())};
    for (size_t i = 0; i < items.size(); ++i) {
        const LayoutElement& element = LayoutElement::Of(*items[i]);
        total.m_min += ranges[i].m_min;
        total.m_preferred += std::max(ranges[i].m_preferred, element.Limit(axis, element.m_grow * level));
    }
    return total;
}

std::vector<float> Stack::Share(const Items& items, const std::vector<SizeRange>& ranges, int axis, float room) const {
    std::vector<const LayoutElement*> elements;
    for (const Node* item : items)
        elements.push_back(&LayoutElement::Of(*item));

    std::vector<float> sizes;
    if (axis != GetAxis()) {
        for (size_t i = 0; i < items.size(); ++i) {
            const bool stretches =
                GetAlignment(*items[i]) == Alignment::STRETCH && Layout::GetFixedSize(*items[i], axis) == 0;
            // A stretched child wants its maximum, infinite by default, and so takes the whole
            // room. The minimum is applied last and may push a child beyond the room.
            const float wanted = stretches ? elements[i]->m_max[axis] : ranges[i].m_preferred;
            sizes.push_back(std::max(std::min(wanted, room), ranges[i].m_min));
        }
        return sizes;
    }

    room -= GetGaps(items.size());
    // Sets how high the search for a level must reach: with a grow of 0.5 and a room of 300 it
    // goes up to 600, where that child alone could fill the room. Starting at 1 also avoids a
    // division by zero when nothing grows.
    float smallestShare = 1;
    for (size_t i = 0; i < items.size(); ++i) {
        // Growing children start from their minimum, so that the split follows their shares and
        // not their content.
        sizes.push_back(elements[i]->m_grow > 0 ? ranges[i].m_min : ranges[i].m_preferred);
        if (elements[i]->m_grow > 0)
            smallestShare = std::min(smallestShare, elements[i]->m_grow);
    }
    // Squeezing caps all sizes at a common level: 200, 100 and 50 in a room of 250 become 100, 100
    // and 50, if the minimums allow. The clamp relies on no minimum exceeding its preferred size,
    // which Layout sees to when measuring.
    if (std::reduce(sizes.begin(), sizes.end()) > room + TOLERANCE) {
        // The largest give way first.
        return FillUpTo(room, std::max(room, 0.0f), items.size(),
                        [&](size_t i, float level) { return std::clamp(level, ranges[i].m_min, sizes[i]); });
    }
    // In a room of 300 after gaps, a fixed 60 beside grow 1 and 2 leaves 80 and 160, at level 80.
    // A child that reaches its maximum stops there, and the level rises further for the others.
    return FillUpTo(room, room / smallestShare, items.size(), [&](size_t i, float level) {
        return std::max(sizes[i], std::min(elements[i]->m_grow * level, elements[i]->m_max[axis]));
    });
}

void Stack::Justify(std::vector<Rect>& boxes, float room) const {
    const int axis = GetAxis();
    // Negative when the minimums do not fit. Centred boxes then stick out equally at both ends,
    // and boxes set to the end stick out at the start.
    float spare = room - GetGaps(boxes.size());
    for (const Rect& box : boxes)
        spare -= box.m_size[axis];

    float position = 0;
    float gap = m_gap;
    // Three boxes of 60 in a room of 300 with a gap of 8 leave 104 spare, so each gap becomes 8 +
    // 52 = 60. The floor at zero keeps crowded boxes from overlapping, and a lone box stays at the
    // start.
    if (m_justification == Justification::BETWEEN && boxes.size() > 1)
        gap += std::max(spare, 0.0f) / static_cast<float>(boxes.size() - 1);
    else if (m_justification == Justification::CENTRE || m_justification == Justification::END)
        position = m_justification == Justification::END ? spare : spare / 2;
    for (Rect& box : boxes) {
        box.m_min[axis] = position;
        position += box.m_size[axis] + gap;
    }
}

} // namespace glyph
