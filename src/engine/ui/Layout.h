// Sizes and places the interface; docs/interface.md gives the rules. Widths are settled first and heights follow from
// them, which is what lets a text wrap and push its panel open.
#pragma once

#include "engine/scene/Node.h"

namespace glyph {

constexpr int HORIZONTAL = 0;
constexpr int VERTICAL = 1;

// A component that knows how much room its node needs.
class LayoutContent {
public:
    virtual ~LayoutContent() = default;

    virtual SizeRange MeasureWidth() const = 0;
    virtual SizeRange MeasureHeight(float width) const = 0;
};

class Layout {
public:
    // Brings every canvas and every group of the world up to date, visiting only what has changed.
    static void Update();
    // For code that needs sizes or positions before the frame is drawn. Works on an inactive node too.
    static void Rebuild(Node& node);

    // What the node asks of whatever places it.
    static SizeRange MeasureWidth(const Node& node);
    static SizeRange MeasureHeight(const Node& node, float width);

    // Zero where the node's size is left to layout.
    static float GetFixedSize(const Node& node, int axis);
};

} // namespace glyph
