/*
 * Measures and places the children of a group, leaving the arithmetic to the derived class. Each
 * pass collects the items afresh, takes the padding off the room it hands over and, when
 * measuring, adds it back to the result. Arrange then turns the derived class's boxes into layout
 * slots on the children.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/ComponentTable.h"
#include "engine/ui/LayoutElement.h"

namespace glyph {

void LayoutGroup::Describe(ComponentTable<LayoutGroup>& table) {
    table.Field("gap", &LayoutGroup::SetGap).Field("padding", &LayoutGroup::SetPadding);
}

bool LayoutGroup::GetIsInFlow(const Node& child) {
    const Placement& placement = child.GetPlacement();
    return placement.m_anchorMin == Vec2(0.5f) && placement.m_anchorMax == Vec2(0.5f) &&
           !LayoutElement::Of(child).m_isFloating;
}

void LayoutGroup::SetGap(float gap) {
    m_gap = gap;
    GetNode().InvalidateLayout();
}

void LayoutGroup::SetPadding(const Insets& padding) {
    m_padding = padding;
    GetNode().InvalidateLayout();
}

SizeRange LayoutGroup::MeasureWidth() const {
    const Items items = GetItems();
    // The derived class must not see an empty list: GetGaps subtracts one from an unsigned count,
    // which would wrap round at zero.
    const SizeRange inner = items.empty() ? SizeRange() : MeasureItemsWidth(items);
    return {inner.m_min + m_padding.GetTotal().x, inner.m_preferred + m_padding.GetTotal().x};
}

SizeRange LayoutGroup::MeasureHeight(float width) const {
    const Items items = GetItems();
    const SizeRange inner =
        items.empty() ? SizeRange() : MeasureItemsHeight(items, std::max(width - m_padding.GetTotal().x, 0.0f));
    return {inner.m_min + m_padding.GetTotal().y, inner.m_preferred + m_padding.GetTotal().y};
}

void LayoutGroup::Arrange(const Rect& rect) const {
    const Items items = GetItems();
    if (items.empty())
        return;
    const Rect inner = rect.Inset(m_padding);
    const std::vector<Rect> boxes = PlaceItems(items, glm::max(inner.m_size, Vec2(0)));
    for (size_t i = 0; i < items.size(); ++i) {
        // Boxes count y downwards from the top but slots count it upwards, so y is flipped. With
        // the inner area from 0 to 100, a box from 10 to 30 gets its lower corner at 100 - 30 =
        // 70.
        const Vec2 corner(inner.m_min.x + boxes[i].m_min.x, inner.GetMax().y - boxes[i].GetMax().y);
        items[i]->SetLayoutSlot(Rect{corner, boxes[i].m_size});
    }
}

LayoutGroup::Items LayoutGroup::GetItems() const {
    Items items;
    std::ranges::copy_if(GetNode().GetChildren(), std::back_inserter(items),
                         [](const Node* child) { return child->GetIsActive() && GetIsInFlow(*child); });
    return items;
}

} // namespace glyph
