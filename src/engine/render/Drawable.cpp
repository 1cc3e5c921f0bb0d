/*
 * Lets scene data place a sorting group and inset a mask, and holds a mask's children to its area
 * both when they are drawn and when a single point is tested.
 */
#include "engine/render/Drawable.h"

#include "engine/render/Canvas.h"
#include "engine/scene/ComponentTable.h"

namespace glyph {

REGISTER_COMPONENT(SortingGroup);
REGISTER_COMPONENT(Mask);

void SortingGroup::Describe(ComponentTable<SortingGroup>& table) {
    table.Field("layer", &SortingGroup::SetLayer).Field("order", &SortingGroup::SetOrder);
}

void Mask::Describe(ComponentTable<Mask>& table) {
    table.Field("maskInset", &Mask::m_inset);
}

bool Mask::GetIsUnmasked(const Node& node, Vec2 worldPoint) {
    const Node* parent = node.GetParent();
    // A canvas ends the climb, so masks above it do not count, nor does a mask on the first node
    // itself.
    if (!parent || node.GetComponent<Canvas>())
        return true;
    const Mask* mask = parent->GetComponent<Mask>();
    return (!mask || !mask->GetIsEnabled() || mask->GetWorldArea().Contains(worldPoint)) &&
           GetIsUnmasked(*parent, worldPoint);
}

void Mask::Declare(Wishes&, DrawState& children) const {
    Rect area = GetWorldArea();
    area.m_min += children.m_shift;
    // A nested mask can only narrow the clip from above.
    children.m_clip = children.m_clip ? children.m_clip->Intersect(area) : area;
}

Rect Mask::GetWorldArea() const {
    return GetNode().GetWorldTransform().Apply(GetNode().GetRect().Inset(m_inset));
}

} // namespace glyph
