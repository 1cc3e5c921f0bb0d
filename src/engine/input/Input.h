// What the player is doing in this frame. The window or a test feeds it, and anything may poll it. Positions are
// pixels from the bottom left of the display.
#pragma once

#include "core/Enum.h"
#include "engine/math/Vec.h"

#include <span>

namespace glyph {

NAMED_ENUM(Key, ESCAPE, ENTER, BACKSPACE, DELETE, TAB, SPACE, LEFT, RIGHT, UP, DOWN, HOME, END, SHIFT, CONTROL, A, B, C,
           D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, DIGIT_0, DIGIT_1, DIGIT_2, DIGIT_3,
           DIGIT_4, DIGIT_5, DIGIT_6, DIGIT_7, DIGIT_8, DIGIT_9, MAX);

enum class MouseButton { LEFT, MIDDLE, RIGHT, MAX };

// CANCELLED ends a press that the player did not end, as when the window loses focus.
enum class PointerPhase { DOWN, MOVE, UP, CANCELLED };

// A finger, or the mouse with its left button. Fingers count from 0.
struct PointerChange {
    static constexpr int MOUSE = -1;

    int m_id;
    PointerPhase m_phase;
    Vec2 m_position;
};

struct Touch {
    int m_id;
    Vec2 m_position;
    // The movement in this frame.
    Vec2 m_delta{0};
    // It landed in this frame.
    bool m_isNew = true;
};

// A key that went down or repeated, or else a piece of text.
struct Keystroke {
    std::optional<Key> m_key;
    std::string m_text;
};

class Input {
public:
    // Held.
    static bool GetKey(Key key);
    // Went down in this frame.
    static bool GetKeyDown(Key key);
    // Whoever asks later in this frame is told that the key did not go down.
    static void ConsumeKey(Key key);
    // In the order they were made.
    static std::span<const Keystroke> GetKeystrokes();

    static Vec2 GetMousePosition();
    static bool GetMouseButton(MouseButton button);
    // Notches in this frame. Away from the player is up.
    static Vec2 GetWheel();
    // The fingers that are down, oldest first.
    static std::span<const Touch> GetTouches();
    // In the order they happened: a quick tap goes down and up within one frame.
    static std::span<const PointerChange> GetPointerChanges();

    // Set by a text field while it is being edited, so that the system shows its keyboard.
    static bool GetWantsText();
    static void SetWantsText(bool wantsText);

    // Feeding, between frames. A key that goes down while it is held is a repeat.
    static void FeedKey(Key key, bool isDown);
    static void FeedText(std::string text);
    static void FeedPointer(PointerChange change);
    // For all but the left one, which is a pointer.
    static void FeedMouseButton(MouseButton button, bool isDown);
    static void FeedWheel(Vec2 notches);
    static void ReleaseAll();

    // Forgets what happened in the frame, and keeps what is held.
    static void EndFrame();
    static void Reset();
};

} // namespace glyph
