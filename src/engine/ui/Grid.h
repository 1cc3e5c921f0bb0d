// Groups that run on over several lines: a grid of equal columns, and a wrap that sets its children like words.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace glyph {

// Each line is as tall as its tallest child.
class LineGroup : public LayoutGroup {
public:
    static void Describe(ComponentTable<LineGroup>& table);

protected:
    using Line = std::vector<Rect>;

    // The x and the width of each item's box, line by line.
    virtual std::vector<Line> BreakIntoLines(const Items& items, float width) const = 0;

private:
    SizeRange MeasureItemsHeight(const Items& items, float width) const override;
    std::vector<Rect> PlaceItems(const Items& items, Vec2 size) const override;

    // Whether a line that is not full stands in the middle.
    bool m_isCentred = false;
};

class Grid : public LineGroup {
public:
    static void Describe(ComponentTable<Grid>& table);

private:
    SizeRange MeasureItemsWidth(const Items& items) const override;
    std::vector<Line> BreakIntoLines(const Items& items, float width) const override;

    // 0 for as many as fit at the least cell width.
    int m_columns = 0;
    float m_minCellWidth = 100;
};

class Wrap : public LineGroup {
private:
    SizeRange MeasureItemsWidth(const Items& items) const override;
    std::vector<Line> BreakIntoLines(const Items& items, float width) const override;
};

} // namespace glyph
