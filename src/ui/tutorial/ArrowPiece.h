// The tutorial's arrow, which points from one place to another, a card to its slot or a finger to a row, and follows
// what it points at as that moves; and the frame that rings a part of the interface.
#pragma once

#include "core/Enum.h"
#include "core/Routine.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "ui/framework/UIElement.h"

namespace glyph {

class Animator;

NAMED_ENUM(PointMode, TARGET_WORLD, POSITION_WORLD, UI, MAX);

class ArrowPiece : public UIPiece {
public:
    static void Describe(ComponentTable<ArrowPiece>& table);

    ArrowPiece() : UIPiece(20) {}

    void Initialize() override;
    // Points at nothing, unseen.
    void Reset() override;

    // From a fixed point of the display to a thing on the board, which it follows. One to a card hides while the
    // card is held, and goes once the card clears.
    void SetTargetWorld(Node* target, Vec2 screenStart);
    // Between two places on the board. The marker stands on the target, when there is one and it is pointed at.
    void SetTargetWorld(Node* target, Vec2 worldStart, Vec2 worldEnd);
    // Only remembers that it points at the interface: nothing follows from it.
    void SetTargetUI(Node* target, Vec2 start);
    // Whether the marker stands on the target rather than at the arrow's end.
    void SetShevronToStart(bool isStart) { m_isPointingToStart = isStart; }
    void SetDisplayState(bool display);
    void SetEndPositionDisplayed(bool display);
    // The arrow is gone; the next that is asked for is a new one.
    void Cleanup();

    // As given to SetTargetWorld: display pixels for a start from the display, else places on the board.
    Vec2 GetStartPoint() const { return m_startPoint; }
    Vec2 GetEndPoint() const { return m_endPoint; }
    float GetMinHeight() const { return m_minHeight; }
    Node* GetTarget() const { return m_target.Get(); }
    bool GetIsDisplayed() const;
    // In display pixels, as placed at the end of the last frame.
    Vec2 GetTipPosition() const;

    // Places it from start to end, both in display pixels, with the marker at the optional place.
    void Place(Vec2 start, Vec2 end, std::optional<Vec2> marker = std::nullopt);

private:
    void OnLateUpdate() override;
    float GetScreenScale() const;

    Handle<Node> m_target;
    Handle<Animator> m_animator;
    Handle<Node> m_endPositionObject;
    Handle<Animator> m_endPositionAnimator;
    // In interface units.
    float m_minHeight = 10;
    float m_targetOffset = 50;
    // Its opacity follows its length, on this part.
    Handle<Node> m_canvasGroup;
    PointMode m_pointMode = PointMode::MAX;
    Vec2 m_startPoint{0};
    Vec2 m_endPoint{0};
    bool m_isPointingToStart = true;
    Handle<Node> m_rect;
};

// Rings a part of the interface, and keeps to it as it moves or grows.
class FollowTarget : public UIPiece {
public:
    static void Describe(ComponentTable<FollowTarget>& table);

    FollowTarget() : UIPiece(125) {}

    void Initialize() override;
    void Reset() override;
    // None lets the ring fade.
    void SetTarget(Node* target);
    // The ring also fades once its owner, or its target, is gone, and then goes.
    void SetTarget(Node* target, Component& owner);
    Node* GetTarget() const { return m_target.Get(); }
    // Fades, and is gone.
    void Release();
    // Where a node of the interface or of the board stands on the display, in the interface's world.
    static Rect GetDisplayBounds(const Node& target);

private:
    void OnLateUpdate() override;
    Routine Fade();

    Handle<Node> m_target;
    Handle<Component> m_owner;
    bool m_hasOwner = false;
    bool m_isReleased = false;
    // Added to the target's size, so that the ring stands clear of it.
    Vec2 m_sizeOffset{60, 60};
    Handle<Node> m_xform;
    Handle<Animator> m_animator;
};

} // namespace glyph
