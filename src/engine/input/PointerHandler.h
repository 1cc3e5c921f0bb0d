// What a component inherits to be told about the pointer. The event system (engine/ui/EventSystem.h) finds the node
// that was hit, and tells the nearest node at or above it that has handlers of the kind; every running one there is
// told.
#pragma once

#include "engine/math/Vec.h"

namespace glyph {

struct PointerEvent {
    // A finger, or PointerChange::MOUSE.
    int m_pointerId = -1;
    // Pixels from the bottom left of the display.
    Vec2 m_position{0};
    Vec2 m_pressPosition{0};
    // The movement since the last event.
    Vec2 m_delta{0};
};

class PressHandler {
public:
    virtual ~PressHandler() = default;

    virtual void OnPointerDown(const PointerEvent&) {}
    // Follows every press, wherever it ends: also when a list above takes it over as a drag.
    virtual void OnPointerUp(const PointerEvent&) {}
    // After the release, when that was over the same node.
    virtual void OnPointerClick(const PointerEvent&) {}
    // The mouse has come over the node or left it.
    virtual void OnPointerHover(bool /*isOver*/) {}
};

class DragHandler {
public:
    virtual ~DragHandler() = default;

    // Declining leaves the drag to a handler further up, as a sideways list does inside an upright one.
    virtual bool GetWantsDrag(const PointerEvent&) const { return true; }
    // Whether the pointer must first move a little, which tells a drag from a shaky tap.
    virtual bool GetUsesDragThreshold() const { return true; }

    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

class WheelHandler {
public:
    virtual ~WheelHandler() = default;

    virtual void OnWheel(Vec2 notches) = 0;
};

} // namespace glyph
