// A node's wishes about its size and place. Setting any of its fields in a template adds one.
#pragma once

#include "core/Enum.h"
#include "engine/scene/Node.h"

namespace glyph {

// START is the left or the top.
NAMED_ENUM(Alignment, START, CENTRE, END, STRETCH);

// Call the node's InvalidateLayout after changing a field from code.
class LayoutElement : public Component {
public:
    static constexpr bool IS_IMPLIED = true;
    static void Describe(ComponentTable<LayoutElement>& table);

    // One with no wishes when the node has none.
    static const LayoutElement& Of(const Node& node);

    float Limit(int axis, float size) const {
        return std::max(std::min(size, m_max[axis]), m_min[axis].value_or(size < 0 ? size : 0));
    }

    // Its share of what a row or column has left over.
    float m_grow = 0;
    // Also how far a crowded row or column may squeeze it, whatever its content.
    std::optional<float> m_min[2];
    Vec2 m_max{std::numeric_limits<float>::infinity()};
    // Width over height, which then decides the height.
    float m_aspect = 0;
    std::optional<Alignment> m_alignment;
    // It takes no place in a group, and has no say in its parent's size.
    bool m_isFloating = false;
};

} // namespace glyph
