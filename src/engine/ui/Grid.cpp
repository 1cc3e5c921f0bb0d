/*
 * Places items in lines from the top down. BreakIntoLines, which Grid does by columns and Wrap by
 * width, settles only the left edges and widths; LineGroup then measures heights at those widths
 * and stacks the lines.
 */
#include "engine/ui/Grid.h"

#include "engine/scene/ComponentTable.h"

namespace glyph {

REGISTER_COMPONENT(Grid);
REGISTER_COMPONENT(Wrap);

void LineGroup::Describe(ComponentTable<LineGroup>& table) {
    table.Inherit<LayoutGroup>().Field("centred", &LineGroup::m_isCentred);
}

SizeRange LineGroup::MeasureItemsHeight(const Items& items, float width) const {
    // A trial placing at this width. The last box's bottom is the whole height, as a line's boxes
    // share one height; there must be at least one item.
    const float height = PlaceItems(items, {width, 0}).back().GetMax().y;
    return {height, height};
}

std::vector<Rect> LineGroup::PlaceItems(const Items& items, Vec2 size) const {
    std::vector<Rect> boxes;
    float top = 0;
    for (const Line& line : BreakIntoLines(items, size.x)) {
        float height = 0;
        // No box of this line has been added yet, so the count of boxes is the index of its first
        // item.
        for (size_t i = 0; i < line.size(); ++i)
            height = std::max(height, Layout::MeasureHeight(*items[boxes.size() + i], line[i].m_size.x).m_preferred);
        // A line ending at 240 in a width of 300 moves right by 30.
        const float indent = m_isCentred ? (size.x - line.back().GetMax().x) / 2 : 0;
        for (const Rect& box : line)
            boxes.push_back({{indent + box.m_min.x, top}, {box.m_size.x, height}});
        top += height + m_gap;
    }
    return boxes;
}

void Grid::Describe(ComponentTable<Grid>& table) {
    table.Inherit<LineGroup>().Field("columns", &Grid::m_columns).Field("minCellWidth", &Grid::m_minCellWidth);
}

SizeRange Grid::MeasureItemsWidth(const Items& items) const {
    // At least one column, and by preference all items side by side.
    if (m_columns <= 0)
        return {m_minCellWidth, m_minCellWidth * static_cast<float>(items.size()) + GetGaps(items.size())};
    SizeRange cell;
    for (const Node* item : items) {
        const SizeRange range = Layout::MeasureWidth(*item);
        cell = {std::max(cell.m_min, range.m_min), std::max(cell.m_preferred, range.m_preferred)};
    }
    const auto columns = static_cast<float>(m_columns);
    return {cell.m_min * columns + GetGaps(m_columns), cell.m_preferred * columns + GetGaps(m_columns)};
}

std::vector<LineGroup::Line> Grid::BreakIntoLines(const Items& items, float width) const {
    // The last column has no gap after it, so one is added to the width: with cells of 100 and
    // gaps of 10, 320 gives 330 / 110, or 3 columns.
    const int fitting = static_cast<int>((width + m_gap) / std::max(m_minCellWidth + m_gap, 1.0f));
    const size_t columns = m_columns > 0 ? m_columns : std::max(fitting, 1);
    const float cellWidth = (width - GetGaps(columns)) / static_cast<float>(columns);

    // Rounds up: 7 items in 3 columns take 3 lines.
    std::vector<Line> lines((items.size() + columns - 1) / columns);
    for (size_t i = 0; i < items.size(); ++i) {
        const float fixed = Layout::GetFixedSize(*items[i], HORIZONTAL);
        const float itemWidth = fixed > 0 ? fixed : cellWidth;
        // An item of fixed width is centred in its cell: 60 in a cell of 100 starts 20 in.
        const float left = static_cast<float>(i % columns) * (cellWidth + m_gap) + (cellWidth - itemWidth) / 2;
        lines[i / columns].push_back({{left, 0}, {itemWidth, 0}});
    }
    return lines;
}

SizeRange Wrap::MeasureItemsWidth(const Items& items) const {
    // At least the widest item; by preference everything on one line.
    SizeRange total{0, GetGaps(items.size())};
    for (const Node* item : items) {
        const SizeRange range = Layout::MeasureWidth(*item);
        total = {std::max(total.m_min, range.m_min), total.m_preferred + range.m_preferred};
    }
    return total;
}

std::vector<LineGroup::Line> Wrap::BreakIntoLines(const Items& items, float width) const {
    std::vector<Line> lines(1);
    float left = 0;
    for (const Node* item : items) {
        const float itemWidth = std::min(Layout::MeasureWidth(*item).m_preferred, width);
        // The first item of a line never wraps, which would leave an empty line. The left edge
        // already includes the gap: in 200 with gaps of 10, a 70 still fits after a 120.
        if (left > 0 && left + itemWidth > width) {
            lines.emplace_back();
            left = 0;
        }
        lines.back().push_back({{left, 0}, {itemWidth, 0}});
        left += itemWidth + m_gap;
    }
    return lines;
}

} // namespace glyph
