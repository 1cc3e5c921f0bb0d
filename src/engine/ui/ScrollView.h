// A window on content that is longer than it, moved by dragging, flinging or the wheel. The content is anchored to the
// top (or the left), and the window is as large as the content unless it has to be smaller.
#pragma once

#include "engine/input/PointerHandler.h"
#include "engine/scene/Event.h"
#include "engine/ui/Layout.h"

namespace glyph {

class ScrollView : public Component, public LayoutContent, public DragHandler, public WheelHandler {
public:
    static void Describe(ComponentTable<ScrollView>& table);

    Node& GetContent() const { return *m_content; }
    bool GetIsHorizontal() const { return m_isHorizontal; }
    bool GetIsDragging() const { return m_pointer.has_value(); }

    // How much of the content has gone past the start. It is negative while the start is pulled open.
    float GetOffset() const { return m_offset; }
    float GetMaxOffset() const;
    // Goes there at once, and stands still.
    void SetOffset(float offset);
    // Glides there, or as near as the ends allow.
    void ScrollTo(float offset);
    // Brings a node of the content to the middle of the window.
    void Reveal(Node& node, bool isAnimated = true);
    // The same at once, unless some of the node shows already.
    void SnapTo(Node& node);
    // Whether it gives to a drag even when all of the content shows.
    void SetAlwaysStretches(bool always) { m_alwaysStretches = always; }
    // Lets the start rest this far open, as a list does while it refreshes.
    void SetHeldOpen(float distance) { m_heldOpen = distance; }

    SizeRange MeasureWidth() const override;
    SizeRange MeasureHeight(float width) const override;

    bool GetWantsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(Vec2 notches) override;

    // The offset has changed, for whatever reason.
    Event m_scroll;

private:
    void OnUpdate() override;
    void OnDisable() override;

    int GetAxis() const { return m_isHorizontal ? HORIZONTAL : VERTICAL; }
    // How far along the offsets a pointer is.
    float Project(Vec2 pixel) const;
    float Clamp(float offset) const { return std::clamp(offset, -m_heldOpen, GetMaxOffset()); }
    void Coast(float seconds);
    void MoveTo(float offset);
    void ShowThumb() const;
    void ShowEdges() const;

    Handle<Node> m_content;
    Handle<Node> m_thumb;
    // Shown while more of the content lies past that end, so that what the window's edge cuts through fades out.
    Handle<Node> m_startFade;
    Handle<Node> m_endFade;
    bool m_isHorizontal = false;
    bool m_alwaysStretches = false;
    float m_heldOpen = 0;
    float m_offset = 0;
    float m_velocity = 0;
    std::optional<float> m_destination;
    std::optional<int> m_pointer;
    // The offset at which the pointer would project to zero.
    float m_grip = 0;
    float m_offsetLastFrame = 0;
};

} // namespace glyph
