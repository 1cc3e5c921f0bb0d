/*
 * Every late update works out placements afresh from what was authored and the current unsafe
 * insets, so a change of insets needs no event. The mode picks the change, and Adjust applies it
 * to the node or to its children while remembering the authored placement.
 */
#include "ui/framework/SafeZoneElement.h"

#include "engine/scene/ComponentTable.h"
#include "ui/framework/ScreenFit.h"

namespace glyph {
namespace {

// Moves each edge outwards.
void Grow(Placement& placement, const Insets& by) {
    // With a pivot of 0.5 and insets of 10 low and 30 high, the size gains 40 and the position 40
    // * 0.5 - 10 = 10, so the low edge moves by -10 and the high edge by +30.
    placement.m_sizeDelta += by.GetTotal();
    placement.m_anchoredPosition += by.GetTotal() * placement.m_pivot - by.GetMin();
}

} // namespace

REGISTER_COMPONENT(SafeZoneElement);

void SafeZoneElement::Describe(ComponentTable<SafeZoneElement>& table) {
    table.Field("safeZone", &SafeZoneElement::m_safeZoneType);
}

void SafeZoneElement::OnLateUpdate() {
    const Insets unsafe = ScreenFit::Instance().GetSafeAreaInsets();
    if (m_safeZoneType == SafeZoneType::SHRINK) {
        // At least 1, as a parent without size would make the anchors divide by zero.
        const Vec2 safeSize = glm::max(GetNode().GetParent()->GetSize(), Vec2(1));
        Adjust(GetNode(), [&](Placement& placement) {
            placement.m_anchorMin = -unsafe.GetMin() / safeSize;
            placement.m_anchorMax = 1.0f + unsafe.GetMax() / safeSize;
        });
    } else if (m_safeZoneType == SafeZoneType::FULL_SIZE) {
        Adjust(GetNode(), [&](Placement& placement) { Grow(placement, unsafe); });
    } else if (m_safeZoneType == SafeZoneType::SHRINK_CHILDREN) {
        Adjust(GetNode(), [&](Placement& placement) { Grow(placement, {.m_top = unsafe.m_top}); });
        for (Node* child : GetNode().GetChildren()) {
            Adjust(*child, [&](Placement& placement) {
                if (placement.m_anchorMin != Vec2(0) || placement.m_anchorMax != Vec2(1))
                    placement.m_anchoredPosition.y -= unsafe.m_top * placement.m_anchorMax.y;
            });
        }
    }
}

void SafeZoneElement::Adjust(Node& node, const std::function<void(Placement&)>& change) {
    auto entry = std::ranges::find(m_adjustments, &node, [](const Adjustment& other) { return other.m_node.Get(); });
    // A new entry holds default placements, so the comparison below takes the node's own placement
    // as authored unless it equals that default anyway.
    if (entry == m_adjustments.end())
        entry = m_adjustments.insert(entry, {node});
    // Whoever else has placed the node since, as a turn of the display does, has authored it anew.
    if (node.GetPlacement() != entry->m_applied)
        entry->m_authored = node.GetPlacement();
    entry->m_applied = entry->m_authored;
    change(entry->m_applied);
    node.SetPlacement(entry->m_applied);
}

} // namespace glyph
