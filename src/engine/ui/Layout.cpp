#include "engine/ui/Layout.h"

#include "engine/render/Canvas.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace glyph {
namespace {

// A row squeezes a text no narrower than this, so that a short value beside a long caption stays on one line.
constexpr float NARROWEST_TEXT = 64;

float GetAnchorSpan(const Node& node, int axis) {
    return node.GetPlacement().m_anchorMax[axis] - node.GetPlacement().m_anchorMin[axis];
}

// The width that a child which keeps to its anchors has under a parent this wide.
float GetAnchoredWidth(const Node& child, float parentWidth) {
    if (GetAnchorSpan(child, HORIZONTAL) == 0)
        return Layout::MeasureWidth(child).m_preferred;
    return LayoutElement::Of(child).Limit(HORIZONTAL,
                                          GetAnchorSpan(child, HORIZONTAL) * parentWidth + child.GetSizeDelta().x);
}

// A plain node is as large as the children that are stretched across it, with their margins.
SizeRange MeasureStretchedChildren(const Node& node, int axis, float width) {
    SizeRange range;
    for (const Node* child : node.GetChildren()) {
        if (!child->GetIsActive() || GetAnchorSpan(*child, axis) != 1 || LayoutElement::Of(*child).m_isFloating)
            continue;
        const SizeRange inner = axis == HORIZONTAL ? Layout::MeasureWidth(*child)
                                                   : Layout::MeasureHeight(*child, GetAnchoredWidth(*child, width));
        range.m_min = std::max(range.m_min, inner.m_min - child->GetSizeDelta()[axis]);
        range.m_preferred = std::max(range.m_preferred, inner.m_preferred - child->GetSizeDelta()[axis]);
    }
    return range;
}

SizeRange MeasureGraphic(const Graphic& graphic, int axis, float width) {
    const float size = std::ceil(axis == HORIZONTAL ? graphic.GetPreferredWidth() : graphic.GetPreferredHeight(width));
    const bool canWrap = axis == HORIZONTAL && dynamic_cast<const Label*>(&graphic);
    return {canWrap ? std::min(size, NARROWEST_TEXT) : size, size};
}

SizeRange MeasureContent(const Node& node, int axis, float width) {
    if (const float fixed = Layout::GetFixedSize(node, axis); fixed > 0)
        return {fixed, fixed};
    if (const float aspect = LayoutElement::Of(node).m_aspect; aspect > 0 && axis == VERTICAL)
        return {width / aspect, width / aspect};
    if (const auto* content = node.GetComponent<LayoutContent>())
        return axis == HORIZONTAL ? content->MeasureWidth() : content->MeasureHeight(width);
    const auto* graphic = node.GetComponent<Graphic>();
    const SizeRange own = graphic ? MeasureGraphic(*graphic, axis, width) : SizeRange();
    return own.m_preferred > 0 ? own : MeasureStretchedChildren(node, axis, width);
}

SizeRange Measure(const Node& node, int axis, float width) {
    const LayoutElement& element = LayoutElement::Of(node);
    const SizeRange content = MeasureContent(node, axis, width);
    const float preferred = element.Limit(axis, content.m_preferred);
    return {std::min(element.m_min[axis].value_or(content.m_min), preferred), preferred};
}

// Gives a node that no group places the size of its content, on any axis that it has left open.
void Fit(Node& node, const Rect& parent) {
    const Placement& placement = node.GetPlacement();
    const Rect anchored =
        Rect::FromCorners(parent.GetPoint(placement.m_anchorMin), parent.GetPoint(placement.m_anchorMax));
    const Vec2 authored = anchored.m_size + placement.m_sizeDelta;

    Vec2 size(GetAnchoredWidth(node, parent.m_size.x), 0);
    size.y = GetAnchorSpan(node, VERTICAL) == 0 ? Layout::MeasureHeight(node, size.x).m_preferred
                                                : LayoutElement::Of(node).Limit(VERTICAL, authored.y);
    if (size == authored)
        node.SetLayoutSlot(std::nullopt);
    else
        node.SetLayoutSlot(Rect{anchored.GetPoint(placement.m_pivot) - size * placement.m_pivot, size});
}

// Outside a canvas only groups, and what is in them, are laid out: on the board a size of zero means just that.
void Arrange(Node& node, bool isInInterface) {
    const Rect rect = node.GetRect();
    if (node.GetLayoutMemo().m_arrangedIn == rect)
        return;
    node.GetLayoutMemo().m_arrangedIn = rect;

    auto* group = node.GetComponent<LayoutGroup>();
    isInInterface = isInInterface || group || node.GetComponent<Canvas>();
    if (group && group->GetIsArranging())
        group->Arrange(rect);
    for (Node* child : node.GetChildren()) {
        if (!child->GetIsActive())
            continue;
        if (!(group && LayoutGroup::GetIsInFlow(*child)) && (isInInterface || child->GetComponent<LayoutGroup>()))
            Fit(*child, rect);
        Arrange(*child, isInInterface);
    }
}

} // namespace

void Layout::Update() {
    for (Node* scene : World::Get().GetScenes())
        Arrange(*scene, false);
}

void Layout::Rebuild(Node& node) {
    Node* parent = node.GetParent();
    if (!parent)
        return Arrange(node, false);
    // From the top down, since what is above decides how much room there is.
    Rebuild(*parent);
    const bool isInInterface = parent->GetComponentInParent<Canvas>() || node.GetComponentInParent<LayoutGroup>();
    if (!node.GetIsActive() && isInInterface)
        Fit(node, parent->GetRect());
    Arrange(node, isInInterface);
}

SizeRange Layout::MeasureWidth(const Node& node) {
    LayoutMemo& memo = node.GetLayoutMemo();
    if (!memo.m_width)
        memo.m_width = Measure(node, HORIZONTAL, 0);
    return *memo.m_width;
}

SizeRange Layout::MeasureHeight(const Node& node, float width) {
    LayoutMemo& memo = node.GetLayoutMemo();
    if (!memo.m_height || memo.m_measuredAt != width) {
        memo.m_height = Measure(node, VERTICAL, width);
        memo.m_measuredAt = width;
    }
    return *memo.m_height;
}

float Layout::GetFixedSize(const Node& node, int axis) {
    return GetAnchorSpan(node, axis) == 0 ? std::max(node.GetSizeDelta()[axis], 0.0f) : 0;
}

} // namespace glyph
