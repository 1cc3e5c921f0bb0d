/*
 * Collects input events through the Feed functions and answers questions about them. What lasts,
 * such as held keys and touches, is in s_held; what happened since the last EndFrame is in
 * s_frame. Events must therefore be fed before the frame's queries, and EndFrame called after
 * them. All of it is static state without a lock.
 */
#include "engine/input/Input.h"

#include <bitset>

namespace glyph {
namespace {

template <class E>
class Flags {
public:
    // Returns the bitset's proxy, so that a flag can be assigned as well as read. Members must lie
    // below MAX.
    auto operator[](E member) { return m_bits[static_cast<size_t>(member)]; }

private:
    std::bitset<static_cast<size_t>(E::MAX)> m_bits;
};

struct {
    Flags<Key> m_keys;
    Flags<MouseButton> m_buttons;
    Vec2 m_mousePosition{0};
    std::vector<Touch> m_touches;
    bool m_wantsText = false;
} s_held;

struct {
    Flags<Key> m_keysDown;
    std::vector<Keystroke> m_keystrokes;
    std::vector<PointerChange> m_pointerChanges;
    Vec2 m_wheel{0};
} s_frame;

// A touch exists from its DOWN until it is lifted or cancelled. A move of an unknown touch is
// ignored, and so is a second DOWN of a known one.
void MoveTouch(const PointerChange& change) {
    const auto touch = std::ranges::find(s_held.m_touches, change.m_id, &Touch::m_id);
    if (touch == s_held.m_touches.end()) {
        if (change.m_phase == PointerPhase::DOWN)
            s_held.m_touches.push_back({change.m_id, change.m_position});
    } else if (change.m_phase == PointerPhase::MOVE) {
        // The exchange stores the new position and yields the old one, so moves add up: from 10 to
        // 14 to 17 in one frame gives 7.
        touch->m_delta += change.m_position - std::exchange(touch->m_position, change.m_position);
    } else if (change.m_phase != PointerPhase::DOWN) {
        s_held.m_touches.erase(touch);
    }
}

} // namespace

bool Input::GetKey(Key key) {
    return s_held.m_keys[key];
}

bool Input::GetKeyDown(Key key) {
    return s_frame.m_keysDown[key];
}

void Input::ConsumeKey(Key key) {
    // The key still counts as held and its keystrokes remain; only GetKeyDown changes.
    s_frame.m_keysDown[key] = false;
}

std::span<const Keystroke> Input::GetKeystrokes() {
    return s_frame.m_keystrokes;
}

Vec2 Input::GetMousePosition() {
    return s_held.m_mousePosition;
}

bool Input::GetMouseButton(MouseButton button) {
    return s_held.m_buttons[button];
}

Vec2 Input::GetWheel() {
    return s_frame.m_wheel;
}

std::span<const Touch> Input::GetTouches() {
    return s_held.m_touches;
}

std::span<const PointerChange> Input::GetPointerChanges() {
    return s_frame.m_pointerChanges;
}

bool Input::GetWantsText() {
    return s_held.m_wantsText;
}

void Input::SetWantsText(bool wantsText) {
    s_held.m_wantsText = wantsText;
}

void Input::FeedKey(Key key, bool isDown) {
    if (isDown) {
        // Looks at the held state before it is updated below, so a repeat of a held key is no new
        // press. The first operand keeps a press that was released within the same frame.
        s_frame.m_keysDown[key] = s_frame.m_keysDown[key] || !s_held.m_keys[key];
        // Repeats are recorded here too, unlike in m_keysDown.
        s_frame.m_keystrokes.push_back({key});
    }
    s_held.m_keys[key] = isDown;
}

void Input::FeedText(std::string text) {
    s_frame.m_keystrokes.push_back({std::nullopt, std::move(text)});
}

void Input::FeedPointer(PointerChange change) {
    s_frame.m_pointerChanges.push_back(change);
    if (change.m_id != PointerChange::MOUSE)
        return MoveTouch(change);
    s_held.m_mousePosition = change.m_position;
    // Moving leaves the button as it is; any other phase but DOWN releases it.
    if (change.m_phase != PointerPhase::MOVE)
        FeedMouseButton(MouseButton::LEFT, change.m_phase == PointerPhase::DOWN);
}

void Input::FeedMouseButton(MouseButton button, bool isDown) {
    s_held.m_buttons[button] = isDown;
}

void Input::FeedWheel(Vec2 notches) {
    s_frame.m_wheel += notches;
}

void Input::ReleaseAll() {
    if (GetMouseButton(MouseButton::LEFT))
        FeedPointer({PointerChange::MOUSE, PointerPhase::CANCELLED, s_held.m_mousePosition});
    // Goes over a copy, because each cancellation erases its touch from the held list.
    for (const Touch& touch : std::vector(s_held.m_touches))
        FeedPointer({touch.m_id, PointerPhase::CANCELLED, touch.m_position});
    // Keys are let go without any event, whereas the pointer cancellations above stay readable
    // until EndFrame.
    s_held.m_keys = {};
    s_held.m_buttons = {};
}

void Input::EndFrame() {
    s_frame = {};
    // Touches outlive the frame, but their movement starts again from zero.
    for (Touch& touch : s_held.m_touches)
        touch = {touch.m_id, touch.m_position, Vec2(0), false};
}

// Unlike ReleaseAll, this reports no cancellations, and also forgets the mouse position and the
// wish for text.
void Input::Reset() {
    s_frame = {};
    s_held = {};
}

} // namespace glyph
