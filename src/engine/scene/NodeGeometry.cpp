// Where a node is and how large, and the attributes that say so in a template.
#include "engine/scene/ComponentTable.h"

namespace glyph {
namespace {

// A word for each edge that the node keeps to: "top", "bottom left", "top left right". It is centred on an axis with
// neither edge named, and stretched on one with both. "fill" is all four and "centre" none.
struct Anchors {
    // Each axis is settled by itself. "top left" gives 0 to 0 across and 1 to 1 upwards, while
    // "top left right" gives 0 to 1 across.
    static Anchors Parse(std::string_view text) {
        static constexpr std::string_view WORDS[] = {"left", "bottom", "right", "top", "fill", "centre"};
        const auto words = Split(text);
        for (const auto word : words) {
            if (std::ranges::count(WORDS, word) == 0)
                RefuseValue(word, "left, right, top, bottom, fill or centre");
        }
        const auto has = [&words](std::string_view edge) {
            return std::ranges::count(words, edge) + std::ranges::count(words, "fill") > 0;
        };

        Anchors anchors;
        for (const int axis : {0, 1}) {
            // The order of WORDS matters: an axis's low edge is at its own index, and its high
            // edge two further on.
            const bool low = has(WORDS[axis]);
            const bool high = has(WORDS[axis + 2]);
            // An axis with no edge named keeps 0.5 for both, which is all that "centre" does.
            if (low || high) {
                anchors.m_min[axis] = low ? 0 : 1;
                anchors.m_max[axis] = high ? 1 : 0;
            }
        }
        return anchors;
    }

    Vec2 m_min{0.5f};
    Vec2 m_max{0.5f};
};

void SetAnchorsAndPivot(Node& node, const Anchors& anchors) {
    node.SetAnchors(anchors.m_min, anchors.m_max);
    // The pivot goes to the middle of the anchors, so "top left" puts it at (0, 1). A pivot set
    // before is replaced.
    node.SetPivot((anchors.m_min + anchors.m_max) / 2.0f);
}

// Keeps the node this far from the edges that it is anchored to.
void SetMargin(Node& node, const Insets& margin) {
    // Reads the anchors and pivot as they are now. Changing them later does not work the margin
    // out again.
    Placement placement = node.GetPlacement();
    for (const int axis : {0, 1}) {
        const float low = margin.GetMin()[axis];
        const float high = margin.GetMax()[axis];
        if (placement.m_anchorMin[axis] != placement.m_anchorMax[axis]) {
            // Stretched: with margins of 10 and 30 in a parent 200 wide, the width is 200 - 40 =
            // 160. At pivot 0.5 the position is -10, so the node spans 10 to 170.
            placement.m_sizeDelta[axis] = -low - high;
            placement.m_anchoredPosition[axis] = Lerp(low, -high, placement.m_pivot[axis]);
        } else {
            // Not stretched, so the size stays. The shift is the low margin at anchor 0, minus the
            // high one at anchor 1, and half their difference in the centre.
            placement.m_anchoredPosition[axis] = Lerp(low, -high, placement.m_anchorMin[axis]);
        }
    }
    node.SetPlacement(placement);
}

// A setter of one member of the placement, or of one axis of it.
auto SetWhole(Vec2 Placement::*member) {
    // Goes through SetPlacement, which decides what has to be invalidated.
    return [member](Node& node, Vec2 value) {
        Placement placement = node.GetPlacement();
        placement.*member = value;
        node.SetPlacement(placement);
    };
}
auto SetAxis(Vec2 Placement::*member, int axis) {
    return [member, axis](Node& node, float value) {
        Placement placement = node.GetPlacement();
        (placement.*member)[axis] = value;
        node.SetPlacement(placement);
    };
}

} // namespace

void Node::Describe(ComponentTable<Node>& table) {
    // Several fields write the same member, such as "position" with "x" and "y", so the one
    // applied last counts. "width" and "height" are added to the space between the anchors and are
    // the whole size only where the anchors meet.
    table.Field("name", &Node::SetName)
        .Field("active", &Node::SetActive)
        .Field("opacity", &Node::SetOpacity)
        .Field("muting", &Node::SetMuting)
        .Field<Anchors>("anchor", SetAnchorsAndPivot)
        .Field<Vec2>("anchorMin", SetWhole(&Placement::m_anchorMin))
        .Field<Vec2>("anchorMax", SetWhole(&Placement::m_anchorMax))
        .Field("pivot", &Node::SetPivot)
        .Field("size", &Node::SetSizeDelta)
        .Field<float>("width", SetAxis(&Placement::m_sizeDelta, 0))
        .Field<float>("height", SetAxis(&Placement::m_sizeDelta, 1))
        .Field<Insets>("margin", SetMargin)
        .Field("position", &Node::SetAnchoredPosition)
        .Field<float>("x", SetAxis(&Placement::m_anchoredPosition, 0))
        .Field<float>("y", SetAxis(&Placement::m_anchoredPosition, 1))
        .Field("scale", &Node::SetScale)
        .Field<float>("scaleX", SetAxis(&Placement::m_scale, 0))
        .Field<float>("scaleY", SetAxis(&Placement::m_scale, 1))
        .Field("rotation", &Node::SetRotation);
}

void Node::SetPlacement(const Placement& placement) {
    if (placement == m_placement)
        return;
    // Position, scale and rotation are left out, so a node can be moved or animated without layout
    // being measured again.
    if (placement.m_sizeDelta != m_placement.m_sizeDelta || placement.m_anchorMin != m_placement.m_anchorMin ||
        placement.m_anchorMax != m_placement.m_anchorMax || placement.m_pivot != m_placement.m_pivot)
        InvalidateLayout();
    m_placement = placement;
    InvalidateGeometry();
}

void Node::SetAnchoredPosition(Vec2 position) {
    SetWhole (&Placement::m_anchoredPosition)(*this, position);
}

void Node::SetSizeDelta(Vec2 sizeDelta) {
    SetWhole (&Placement::m_sizeDelta)(*this, sizeDelta);
}

void Node::SetPivot(Vec2 pivot) {
    SetWhole (&Placement::m_pivot)(*this, pivot);
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    SetWhole (&Placement::m_anchorMin)(*this, min);
    SetWhole (&Placement::m_anchorMax)(*this, max);
}

void Node::SetScale(Vec2 scale) {
    SetWhole (&Placement::m_scale)(*this, scale);
}

void Node::SetRotation(float degrees) {
    // Rotation has no part in layout, so only the geometry goes stale.
    if (std::exchange(m_placement.m_rotation, degrees) != degrees)
        InvalidateGeometry();
}

Vec2 Node::GetLocalPosition() const {
    // In a parent 200 wide with its pivot in the middle, a node with anchors and pivot at 0 and a
    // position of 10 lies at -100 + 10 = -90.
    return GetAnchoredArea().GetPoint(m_placement.m_pivot) + m_placement.m_anchoredPosition;
}

void Node::SetLocalPosition(Vec2 position) {
    // The reverse of GetLocalPosition: only the anchored position changes, while anchors and size
    // stay.
    SetAnchoredPosition(position - GetAnchoredArea().GetPoint(m_placement.m_pivot));
}

void Node::SetWorldPosition(Vec2 position) {
    SetLocalPosition(m_parent ? m_parent->ToLocal(position) : position);
}

void Node::SetLayoutSlot(std::optional<Rect> slot) {
    // The layout memos are kept, since a slot is what layout hands out and not what it measures.
    if (std::exchange(m_layoutSlot, slot) != slot)
        InvalidateGeometry();
}

void Node::InvalidateLayout() {
    // Goes up to the root without stopping early, as the measure of each node above may rest on
    // this one.
    for (Node* node = this; node; node = node->m_parent)
        node->m_layoutMemo = {};
}

Rect Node::GetAnchoredArea() const {
    if (m_layoutSlot)
        return *m_layoutSlot;
    // Asking for the parent's rectangle refreshes it when stale. A root has an empty one, so its
    // size is its size delta alone.
    const Rect parent = m_parent ? m_parent->GetRect() : Rect();
    return Rect::FromCorners(parent.GetPoint(m_placement.m_anchorMin), parent.GetPoint(m_placement.m_anchorMax));
}

void Node::InvalidateGeometry() {
    // Stopping here is right only while everything below a stale node is stale as well.
    if (std::exchange(m_isGeometryStale, true))
        return;
    for (Node* child : m_children)
        child->InvalidateGeometry();
}

void Node::RefreshGeometry() const {
    // A slot gives the full size, so the size delta must not be added to it.
    const Vec2 size = GetAnchoredArea().m_size + (m_layoutSlot ? Vec2(0) : m_placement.m_sizeDelta);
    const Affine local = Affine::From(GetLocalPosition(), m_placement.m_rotation, m_placement.m_scale);
    // Puts the pivot at the origin: a width of 160 with pivot 0.5 runs from -80 to 80.
    m_rect = {-size * m_placement.m_pivot, size};
    // This also refreshes a stale parent, even when a slot made its rectangle unnecessary. Without
    // that, this node could be marked fresh under a stale one, and InvalidateGeometry would later
    // stop above it.
    m_worldTransform = m_parent ? m_parent->GetWorldTransform() * local : local;
    m_isGeometryStale = false;
}

} // namespace glyph
