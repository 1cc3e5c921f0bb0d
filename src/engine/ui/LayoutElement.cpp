/*
 * Binds the fields of a layout element to their template names and finds the element of a node.
 * Growth and the size limits go through setters that invalidate the node's layout, whereas aspect,
 * alignSelf and floating are bound straight to their members. Code that measures or places nodes
 * reads the result through Of.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/ComponentTable.h"
#include "engine/ui/Layout.h"

namespace glyph {
namespace {

// These may be animated, so each has the layout done again.
template <class Locate>
auto SetNumber(Locate locate) {
    return [locate](LayoutElement& element, float value) {
        locate(element) = value;
        element.GetNode().InvalidateLayout();
    };
}

} // namespace

REGISTER_COMPONENT(LayoutElement);

void LayoutElement::Describe(ComponentTable<LayoutElement>& table) {
    table.Field<float>("grow", SetNumber([](auto& element) -> auto& { return element.m_grow; }))
        .Field<float>("minWidth", SetNumber([](auto& element) -> auto& { return element.m_min[HORIZONTAL]; }))
        .Field<float>("minHeight", SetNumber([](auto& element) -> auto& { return element.m_min[VERTICAL]; }))
        .Field<float>("maxWidth", SetNumber([](auto& element) -> auto& { return element.m_max.x; }))
        .Field<float>("maxHeight", SetNumber([](auto& element) -> auto& { return element.m_max.y; }))
        .Field("aspect", &LayoutElement::m_aspect)
        .Field("alignSelf", &LayoutElement::m_alignment)
        .Field("floating", &LayoutElement::m_isFloating);
}

const LayoutElement& LayoutElement::Of(const Node& node) {
    // One shared default stands in for a missing element, so callers need no null check. It must
    // stay const, since a change to it would reach all nodes without an element.
    static const LayoutElement NONE;
    const auto* element = node.GetComponent<LayoutElement>();
    return element ? *element : NONE;
}

} // namespace glyph
