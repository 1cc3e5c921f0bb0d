/*
 * Makes a mark from its template, places and colours it, and lets it count down to its own
 * removal. A line is set up as a point at its middle, then turned and stretched to reach both
 * ends.
 */
#include "board/effects/DebugVisual.h"

#include "engine/render/Graphic.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/templates/TemplateLibrary.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace glyph {
namespace {

constexpr float SHORTEST_LINE = 0.00001f;

} // namespace

REGISTER_COMPONENT(DebugVisual);

DebugVisual& DebugVisual::MarkPoint(Node& parent, Vec2 point, const Colour& colour, float seconds) {
    auto& mark = Instantiate<DebugVisual>("DebugVisual", parent);
    mark.Initialize(point, colour, seconds);
    return mark;
}

DebugVisual& DebugVisual::MarkLine(Node& parent, Vec2 start, Vec2 end, const Colour& colour, float seconds) {
    auto& mark = Instantiate<DebugVisual>("DebugVisual", parent);
    mark.Initialize(start, end, colour, seconds);
    return mark;
}

void DebugVisual::Initialize(Vec2 point, const Colour& colour, float seconds) {
    GetNode().SetWorldPosition(point);
    GetNode().Require<Graphic>().SetColour(colour);
    m_timeToLive = seconds;
}

// The angle is measured from the right and the node points up, hence the 90 taken off: a line to
// the right has an angle of 0 and is turned to -90. At or under SHORTEST_LINE the rotation is left
// as it was.
void DebugVisual::Initialize(Vec2 start, Vec2 end, const Colour& colour, float seconds) {
    Initialize((start + end) / 2.0f, colour, seconds);
    // Measured where the line is drawn, so that it reaches both points under a parent of any scale.
    const Node& parent = *GetNode().GetParent();
    const Vec2 along = parent.ToLocal(end) - parent.ToLocal(start);
    const float length = glm::length(along);
    // The node's up side points from the start to the end.
    if (length > SHORTEST_LINE)
        GetNode().SetRotation(glm::degrees(std::atan2(along.y, along.x)) - 90);
    GetNode().SetSizeDelta({GetNode().GetSizeDelta().x, length});
}

// Tested before the time is taken off, so a mark given 0 seconds still lasts until the next late
// update.
void DebugVisual::OnLateUpdate() {
    if (m_timeToLive < 0)
        GetNode().Destroy();
    m_timeToLive -= Time::GetDelta();
}

} // namespace glyph
