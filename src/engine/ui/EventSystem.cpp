/*
 * Follows each pointer from press to release and calls the handlers of the nodes it meets. Update
 * takes the frame's pointer changes in order, then the wheel, the hover and last the keystrokes.
 * Begin files a Press under the pointer's id, Move may turn it into a drag, and End removes it and
 * decides whether it was a click.
 */
#include "engine/ui/EventSystem.h"

#include "core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Control.h"

#include <ranges>

namespace glyph {
namespace {

// In the units of the node that was hit, so that it is the same distance on any display.
constexpr float DRAG_THRESHOLD = 8;

// Set by the constructor and cleared by the destructor; Find gives it out.
EventSystem* s_system = nullptr;

template <class Handler>
Handler* AsRunning(Component& component) {
    return component.GetIsActiveAndEnabled() ? dynamic_cast<Handler*>(&component) : nullptr;
}

template <class Handler>
Handler* FindHandler(const Node& node) {
    for (const auto& component : node.GetComponents()) {
        if (auto* handler = AsRunning<Handler>(*component))
            return handler;
    }
    return nullptr;
}

// The node itself comes first, then its ancestors. A hit on a node that only handles the wheel can
// thus still press the button around it.
template <class Handler>
Node* FindNearest(Node* node) {
    while (node && !FindHandler<Handler>(*node))
        node = node->GetParent();
    return node;
}

// The handlers are chosen first: one that closes its screen must not keep the event from the next.
template <class Handler, class... Args>
void Tell(Node* node, void (Handler::*call)(Args...), std::type_identity_t<Args>... args) {
    if (!node)
        return;
    std::vector<Handler*> handlers;
    for (const auto& component : node->GetComponents()) {
        if (auto* handler = AsRunning<Handler>(*component))
            handlers.push_back(handler);
    }
    for (Handler* handler : handlers)
        Log::Guard(node->GetName(), [&] { (handler->*call)(args...); });
}

// A canvas further down is passed over: it has a turn of its own.
Node* HitTestUnder(Node& node, Vec2 position) {
    const auto* group = node.GetComponent<CanvasGroup>();
    // Returning before the children are visited shuts off the whole branch, not just this node.
    if (!node.GetIsActive() || node.GetOpacity() == 0 || (group && !group->m_isTouchable))
        return nullptr;
    // Later siblings are in front of earlier ones, and children in front of their parent, so the
    // first hit found is the front-most.
    for (Node* child : node.GetChildren() | std::views::reverse) {
        if (Node* hit = child->GetComponent<Canvas>() ? nullptr : HitTestUnder(*child, position))
            return hit;
    }
    // A transform with a determinant of 0 has no inverse to bring the position into the node's
    // space, so that is ruled out before ToLocal. A node without a running handler lets the
    // pointer through.
    const bool isHit =
        node.GetWorldTransform().GetDeterminant() != 0 && node.GetRect().Contains(node.ToLocal(position)) &&
        (FindHandler<PressHandler>(node) || FindHandler<DragHandler>(node) || FindHandler<WheelHandler>(node)) &&
        Mask::GetIsUnmasked(node, position);
    return isHit ? &node : nullptr;
}

} // namespace

EventSystem::EventSystem() {
    s_system = this;
}

EventSystem::~EventSystem() {
    s_system = nullptr;
}

EventSystem* EventSystem::Find() {
    return s_system;
}

Node* EventSystem::HitTest(Vec2 position) {
    const std::vector<Canvas*> canvases = Canvas::GetSorted();
    for (const Canvas* canvas : canvases | std::views::reverse) {
        // What this camera draws goes to a texture, so a position on the display says nothing
        // about its nodes.
        if (canvas->GetCamera() && canvas->GetCamera()->GetTargetTexture())
            continue;
        if (Node* hit = HitTestUnder(canvas->GetNode(), position))
            return hit;
    }
    return nullptr;
}

Node* EventSystem::FindPressTarget(Vec2 position) {
    return FindNearest<PressHandler>(HitTest(position));
}

void EventSystem::Click(Node& node) {
    const Vec2 centre = node.GetWorldBounds().GetCentre();
    // Only the click is sent, without a press or a release, and only to this node, not to its
    // ancestors.
    Tell(&node, &PressHandler::OnPointerClick, {PointerChange::MOUSE, centre, centre});
}

void EventSystem::Update() {
    bool hasMouseChanged = false;
    for (const PointerChange& change : Input::GetPointerChanges()) {
        hasMouseChanged |= change.m_id == PointerChange::MOUSE;
        // A phase that is neither DOWN nor MOVE ends the press. A move without a press, such as
        // that of a mouse with no button held, matters only to the hover.
        if (change.m_phase == PointerPhase::DOWN)
            Begin(change);
        else if (change.m_phase != PointerPhase::MOVE)
            End(change);
        else if (const auto press = m_presses.find(change.m_id); press != m_presses.end())
            Move(press->second, change.m_position);
    }
    if (const Vec2 notches = Input::GetWheel(); notches != Vec2(0))
        Tell(FindNearest<WheelHandler>(HitTest(Input::GetMousePosition())), &WheelHandler::OnWheel, notches);
    // Scrolling can bring another node under a mouse that stands still.
    if (hasMouseChanged || Input::GetWheel() != Vec2(0))
        UpdateHover();

    for (const Keystroke& keystroke : Input::GetKeystrokes()) {
        // Asked again for each keystroke, since one may move the focus: after Escape closes a
        // dropdown, the next key no longer goes to it.
        if (Control* focus = GetFocus())
            Log::Guard(focus->GetNode().GetName(), [&] { focus->OnKeystroke(keystroke); });
    }
}

Control* EventSystem::GetFocus() const {
    return m_focus;
}

void EventSystem::SetFocus(Control* control) {
    // The new control is stored before either is told, so the old one already finds itself without
    // focus in its OnFocusChanged. Setting the same control again tells nobody.
    if (Control* old = std::exchange(m_focus, control); old != control) {
        if (old)
            old->OnFocusChanged(false);
        if (control)
            control->OnFocusChanged(true);
    }
}

void EventSystem::Begin(const PointerChange& change) {
    // Cancels a press still held under this id; with none, End returns at once.
    End({change.m_id, PointerPhase::CANCELLED, change.m_position});
    Node* hit = HitTest(change.m_position);
    // The old control loses the focus before the new press is told, also when the press hits
    // nothing.
    if (m_focus && !(hit && m_focus->GetKeepsFocusAt(*hit)))
        SetFocus(nullptr);

    Press& press = m_presses[change.m_id];
    // The hit node is kept beside the press target, because a drag handler may lie between the
    // two.
    press = {{change.m_id, change.m_position, change.m_position}, hit, FindNearest<PressHandler>(hit)};
    Tell(press.m_pressed.Get(), &PressHandler::OnPointerDown, press.m_event);
}

void EventSystem::Move(Press& press, Vec2 position) {
    if (position == press.m_event.m_position)
        return;
    // The exchange hands back the old position, so the delta is the step since the last move: from
    // (10, 10) to (13, 14) it is (3, 4).
    press.m_event.m_delta = position - std::exchange(press.m_event.m_position, position);
    if (!press.m_dragged && press.m_hit)
        BeginDrag(press);
    // The move that starts a drag also reaches here, so OnBeginDrag is followed at once by OnDrag.
    Tell(press.m_dragged.Get(), &DragHandler::OnDrag, press.m_event);
}

void EventSystem::BeginDrag(Press& press) {
    const PointerEvent& event = press.m_event;
    const float distance =
        glm::distance(press.m_hit->ToLocal(event.m_position), press.m_hit->ToLocal(event.m_pressPosition));
    for (Node* node = press.m_hit; (node = FindNearest<DragHandler>(node)); node = node->GetParent()) {
        const DragHandler& handler = *FindHandler<DragHandler>(*node);
        // Measured from where the press began, not from the last step. Too short a distance ends
        // the search instead of going on to the parents, so an outer handler can't take the drag
        // first; the next move tries again.
        if (handler.GetUsesDragThreshold() && distance < DRAG_THRESHOLD)
            return;
        if (!handler.GetWantsDrag(event))
            continue;
        // A button in a list lets go once the list scrolls.
        if (press.m_pressed != node)
            Tell(std::exchange(press.m_pressed, nullptr).Get(), &PressHandler::OnPointerUp, event);
        press.m_dragged = node;
        return Tell(node, &DragHandler::OnBeginDrag, event);
    }
}

void EventSystem::End(const PointerChange& change) {
    // Taken out of the map before any handler runs, so that the press stays valid here whatever a
    // handler does to the map.
    auto entry = m_presses.extract(change.m_id);
    if (!entry)
        return;
    Press& press = entry.mapped();
    const bool isReleased = change.m_phase == PointerPhase::UP;
    // The release counts as a last move, and may itself start a drag that takes the press from its
    // button.
    if (isReleased)
        Move(press, change.m_position);

    Tell(press.m_pressed.Get(), &PressHandler::OnPointerUp, press.m_event);
    // The target is looked up after OnPointerUp, so a node that has gone from under the pointer
    // gets no click. A cancelled press gets its release and the end of its drag, but never a
    // click.
    if (isReleased && press.m_pressed && press.m_pressed == FindPressTarget(change.m_position))
        Tell(press.m_pressed.Get(), &PressHandler::OnPointerClick, press.m_event);
    Tell(press.m_dragged.Get(), &DragHandler::OnEndDrag, press.m_event);
}

void EventSystem::UpdateHover() {
    Node* hovered = FindPressTarget(Input::GetMousePosition());
    if (Node* old = std::exchange(m_hovered, hovered); old != hovered) {
        Tell(old, &PressHandler::OnPointerHover, false);
        Tell(hovered, &PressHandler::OnPointerHover, true);
    }
}

} // namespace glyph
