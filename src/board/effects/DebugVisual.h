// A mark left on the board for a while, to see where something was: a dot at a point, or a line between two. It is
// as wide as its template makes it, and gone after its time.
#pragma once

#include "engine/math/Colour.h"
#include "engine/scene/Component.h"

namespace glyph {

class DebugVisual : public Component {
public:
    // Under the parent, in world units.
    static DebugVisual& MarkPoint(Node& parent, Vec2 point, const Colour& colour, float seconds);
    static DebugVisual& MarkLine(Node& parent, Vec2 start, Vec2 end, const Colour& colour, float seconds);

    void Initialize(Vec2 point, const Colour& colour, float seconds);
    // A line of no length has no direction, and lies along its template.
    void Initialize(Vec2 start, Vec2 end, const Colour& colour, float seconds);

private:
    void OnLateUpdate() override;

    // Scaled seconds.
    float m_timeToLive = 0;
};

} // namespace glyph
