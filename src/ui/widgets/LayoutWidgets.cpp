/*
 * Steers the layout in two ways: the row switches its own arranging on and off, while the others
 * write a minimum height or a maximum width into their node's LayoutElement, which is added if the
 * node has none.
 */
#include "ui/widgets/LayoutWidgets.h"

#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"

namespace glyph {
namespace {

// The layout is done again with whatever the caller changes.
LayoutElement& EditElement(Node& node) {
    node.InvalidateLayout();
    auto* element = node.GetComponent<LayoutElement>();
    return element ? *element : node.AddComponent<LayoutElement>();
}

} // namespace

REGISTER_COMPONENT(AnimatableHorizontalLayoutGroup);
REGISTER_COMPONENT(CustomSizeFitter);
REGISTER_COMPONENT(MaxSizeLayoutElement);

void AnimatableHorizontalLayoutGroup::Describe(ComponentTable<AnimatableHorizontalLayoutGroup>& table) {
    table.Inherit<Row>().Field("arranging", &AnimatableHorizontalLayoutGroup::SetIsArranging);
}

void AnimatableHorizontalLayoutGroup::SetIsArranging(bool isArranging) {
    m_isArranging = isArranging;
    GetNode().InvalidateLayout();
}

void AnimatableHorizontalLayoutGroup::OnEnable() {
    Row::OnEnable();
    // Lets the row arrange in its first frame even with arranging off, until OnEndOfFrame clears
    // it.
    m_isFresh = true;
}

void CustomSizeFitter::Describe(ComponentTable<CustomSizeFitter>& table) {
    table.Field("useOriginalSize", &CustomSizeFitter::m_useOriginalSize)
        .Operation("FitToChildren", &CustomSizeFitter::Initialize);
}

void CustomSizeFitter::Initialize() {
    // Marked before the loop, so a fitter that is reached again returns at once.
    if (std::exchange(m_initialized, true))
        return;
    for (CustomSizeFitter* inner : GetNode().GetComponentsInChildren<CustomSizeFitter>()) {
        if (inner->GetNode().GetIsActiveInHierarchy())
            inner->Initialize();
    }
    // With an own height of 20 and children of 30 and 40 the minimum is 90, or 70 when the own
    // height is left out.
    float height = m_useOriginalSize ? GetNode().GetSizeDelta().y : 0;
    for (const Node* child : GetNode().GetChildren())
        height += child->GetSizeDelta().y;
    EditElement(GetNode()).m_min[VERTICAL] = height;
}

void MaxSizeLayoutElement::Describe(ComponentTable<MaxSizeLayoutElement>& table) {
    table.Field("maxLandscapeWidth", &MaxSizeLayoutElement::m_maxWidth);
}

void MaxSizeLayoutElement::OnCreate() {
    // The portrait limit is read once, before the first call can overwrite m_max.x, so turning
    // back from landscape restores it.
    const auto limit = [this, portraitLimit = LayoutElement::Of(GetNode()).m_max.x] {
        EditElement(GetNode()).m_max.x = World::Get().GetDisplay().GetIsLandscape() ? m_maxWidth : portraitLimit;
    };
    Listen(World::Get().m_displayChanged, limit);
    // The signal tells only of later changes, so the present orientation is applied here.
    limit();
}

} // namespace glyph
