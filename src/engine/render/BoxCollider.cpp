/*
 * Finds which enabled boxes a world point hits. The point is taken into the node's local space, so
 * a turned box is tested by its true shape and not by its world bounds.
 */
#include "engine/render/BoxCollider.h"

#include "engine/scene/ComponentTable.h"

namespace glyph {

REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Describe(ComponentTable<BoxCollider>& table) {
    table.Field("reach", &BoxCollider::m_reach);
}

std::vector<BoxCollider*> BoxCollider::FindAt(Vec2 worldPoint, const Node& under) {
    std::vector<BoxCollider*> hits;
    std::ranges::copy_if(GetActive(), std::back_inserter(hits), [&](const BoxCollider* box) {
        return box->Contains(worldPoint) && box->GetNode().GetIsUnder(under);
    });
    // Stable, so boxes equally near stay in the order they were enabled.
    std::ranges::stable_sort(
        hits, {}, [&](const BoxCollider* box) { return glm::distance(box->GetWorldBounds().GetCentre(), worldPoint); });
    return hits;
}

bool BoxCollider::Contains(Vec2 worldPoint) const {
    // A node scaled to nothing cannot be inverted, so this is checked before ToLocal.
    return GetNode().GetWorldTransform().GetDeterminant() != 0 && GetBox().Contains(GetNode().ToLocal(worldPoint));
}

Rect BoxCollider::GetWorldBounds() const {
    return GetNode().GetWorldTransform().Apply(GetBox());
}

Rect BoxCollider::GetBox() const {
    const Rect& rect = GetNode().GetRect();
    // With a GetMin of 2 and a GetTotal of 5, a side from 0 to 10 runs from -2 to 13.
    return {rect.m_min - m_reach.GetMin(), rect.m_size + m_reach.GetTotal()};
}

} // namespace glyph
