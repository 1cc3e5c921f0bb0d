// The base of all that places its node's children: rows, columns, grids and wraps.
#pragma once

#include "engine/ui/Layout.h"

namespace glyph {

class LayoutGroup : public Component, public LayoutContent {
public:
    static void Describe(ComponentTable<LayoutGroup>& table);

    // A child with an anchor of its own keeps to that instead, as a background or a badge does.
    static bool GetIsInFlow(const Node& child);

    void SetGap(float gap);
    void SetPadding(const Insets& padding);

    SizeRange MeasureWidth() const final;
    SizeRange MeasureHeight(float width) const final;
    // While it is not, the children stay where they are.
    virtual bool GetIsArranging() const { return GetIsEnabled(); }
    void Arrange(const Rect& rect) const;

protected:
    using Items = std::vector<Node*>;

    // All three work inside the padding, and are given at least one item.
    virtual SizeRange MeasureItemsWidth(const Items& items) const = 0;
    virtual SizeRange MeasureItemsHeight(const Items& items, float width) const = 0;
    // One box for each item, from the top left with y pointing down.
    virtual std::vector<Rect> PlaceItems(const Items& items, Vec2 size) const = 0;

    float GetGaps(size_t count) const { return m_gap * static_cast<float>(count - 1); }
    void OnEnable() override { GetNode().InvalidateLayout(); }

    float m_gap = 8;

private:
    Items GetItems() const;

    Insets m_padding;
};

} // namespace glyph
