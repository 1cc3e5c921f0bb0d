// Turns the frame's input into calls on the handlers (engine/input/PointerHandler.h) of the nodes under the pointer.
// There is one at a time.
#pragma once

#include "engine/input/Input.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Node.h"

#include <map>

namespace glyph {

class Control;

class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Null when the world runs without input, as in many tests.
    static EventSystem* Find();

    // The front-most node with a handler that shows at that pixel.
    static Node* HitTest(Vec2 position);
    // The node that a press there would go to.
    static Node* FindPressTarget(Vec2 position);
    // Tells the node's press handlers of a click that no pointer made.
    static void Click(Node& node);

    // Once a frame, before the world's update.
    void Update();

    // The control that gets the keys, until a press lands elsewhere.
    Control* GetFocus() const;
    void SetFocus(Control* control);

private:
    struct Press {
        PointerEvent m_event;
        Handle<Node> m_hit;
        Handle<Node> m_pressed;
        Handle<Node> m_dragged;
    };

    void Begin(const PointerChange& change);
    void Move(Press& press, Vec2 position);
    void BeginDrag(Press& press);
    void End(const PointerChange& change);
    void UpdateHover();

    std::map<int, Press> m_presses;
    Handle<Node> m_hovered;
    Handle<Control> m_focus;
};

} // namespace glyph
