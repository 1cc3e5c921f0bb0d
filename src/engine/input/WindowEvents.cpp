/*
 * Drains the system's queue of events on each poll and turns those it knows into calls to Input or
 * to the world. Keys, text, wheel and pointers go to Input in the order they arrive, while
 * quitting, focus, pausing and display size go to the world. The mouse and touching fingers share
 * one path, FeedPointer, and differ by id. Between polls the class remembers which fingers are
 * down, how they are numbered and whether the window is minimised.
 */
#include "engine/input/WindowEvents.h"

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/World.h"

#include <SDL.h>

namespace glyph {
namespace {

std::optional<Key> ToKey(SDL_Keycode code) {
    static const std::map<SDL_Keycode, Key> NAMED = {{SDLK_ESCAPE, Key::ESCAPE},
                                                     {SDLK_AC_BACK, Key::ESCAPE},
                                                     {SDLK_RETURN, Key::ENTER},
                                                     {SDLK_KP_ENTER, Key::ENTER},
                                                     {SDLK_BACKSPACE, Key::BACKSPACE},
                                                     {SDLK_DELETE, Key::DELETE},
                                                     {SDLK_TAB, Key::TAB},
                                                     {SDLK_SPACE, Key::SPACE},
                                                     {SDLK_LEFT, Key::LEFT},
                                                     {SDLK_RIGHT, Key::RIGHT},
                                                     {SDLK_UP, Key::UP},
                                                     {SDLK_DOWN, Key::DOWN},
                                                     {SDLK_HOME, Key::HOME},
                                                     {SDLK_END, Key::END},
                                                     {SDLK_LSHIFT, Key::SHIFT},
                                                     {SDLK_RSHIFT, Key::SHIFT},
                                                     {SDLK_LCTRL, Key::CONTROL},
                                                     {SDLK_RCTRL, Key::CONTROL}};
    // Letters and digits are computed, not looked up, so A to Z and DIGIT_0 to DIGIT_9 must stay
    // in unbroken order in Key: SDLK_c is two past SDLK_a and gives Key::C.
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::DIGIT_0) + code - SDLK_0);
    return NAMED.contains(code) ? std::optional(NAMED.at(code)) : std::nullopt;
}

void HandleKey(const SDL_KeyboardEvent& event) {
    const bool isDown = event.type == SDL_KEYDOWN;
    // Pasting replaces the press of V, so the field gets text and no Key::V going down. The
    // release still takes the other branch and is fed as usual.
    if (isDown && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL) && Input::GetWantsText()) {
        // SDL hands over the clipboard text as an allocation that must go back through SDL_free,
        // not delete.
        const std::unique_ptr<char, void (*)(void*)> pasted(SDL_GetClipboardText(), SDL_free);
        Input::FeedText(pasted ? pasted.get() : "");
    } else if (const auto key = ToKey(event.keysym.sym)) {
        Input::FeedKey(*key, isDown);
    }
}

} // namespace

void WindowEvents::Poll(World& world) {
    // Compared with SDL's own state, so that starting or stopping happens on a change and not in
    // every poll.
    if (Input::GetWantsText() != static_cast<bool>(SDL_IsTextInputActive()))
        Input::GetWantsText() ? SDL_StartTextInput() : SDL_StopTextInput();

    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
        case SDL_QUIT:
            world.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event, world);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            break;
        case SDL_TEXTINPUT:
            Input::FeedText(event.text.text);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            break;
        default:
            HandleMouse(event);
        }
    }
    // Asked once the queue is empty. A size with a zero side is held back, so the world keeps the
    // last one it was given.
    if (const glm::ivec2 size = m_window.GetPixelSize(); size.x > 0 && size.y > 0)
        world.SetDisplay({size});
}

void WindowEvents::HandleWindow(const SDL_Event& event, World& world) {
    // The window may have lost what it showed, or be about to show it at another size.
    Renderer::RequestFrame();
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return world.SetFocused(true);
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Keys let go while another window has the focus send no release here, so without this
        // they would stay held.
        Input::ReleaseAll();
        return world.SetFocused(false);
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        return SetMinimised(true, world);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        return SetMinimised(false, world);
    }
}

// A finger also arrives as a mouse that the system makes up, which is left out.
void WindowEvents::HandleMouse(const SDL_Event& event) const {
    const auto feed = [this](PointerPhase phase, int x, int y) {
        Input::FeedPointer({PointerChange::MOUSE, phase, m_window.ToPixels({x, y})});
    };
    if (event.type == SDL_MOUSEMOTION && event.motion.which != SDL_TOUCH_MOUSEID) {
        feed(PointerPhase::MOVE, event.motion.x, event.motion.y);
    } else if (event.type == SDL_MOUSEWHEEL) {
        Input::FeedWheel({event.wheel.preciseX, event.wheel.preciseY});
    } else if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
               event.button.which != SDL_TOUCH_MOUSEID) {
        const bool isDown = event.type == SDL_MOUSEBUTTONDOWN;
        // The left button travels as a pointer, like a finger. Buttons beyond the three match no
        // branch and are dropped.
        if (event.button.button == SDL_BUTTON_LEFT)
            feed(isDown ? PointerPhase::DOWN : PointerPhase::UP, event.button.x, event.button.y);
        else if (event.button.button == SDL_BUTTON_MIDDLE || event.button.button == SDL_BUTTON_RIGHT)
            Input::FeedMouseButton(event.button.button == SDL_BUTTON_MIDDLE ? MouseButton::MIDDLE : MouseButton::RIGHT,
                                   isDown);
    }
}

void WindowEvents::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // Fingers on a touch pad move the mouse; they are not on the picture.
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT)
        return;
    if (event.type == SDL_FINGERDOWN) {
        // Numbers climb while any finger is down and restart at 0 once all have lifted: with 0 and
        // 1 down, lifting 0 and landing again gives 2, so no finger shares a number with one still
        // held.
        m_nextFinger = m_fingers.empty() ? 0 : m_nextFinger;
        m_fingers[finger.fingerId] = m_nextFinger++;
    }
    const auto known = m_fingers.find(finger.fingerId);
    // A move or release whose landing was not recorded has no number to go by.
    if (known == m_fingers.end())
        return;
    const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::DOWN
                               : event.type == SDL_FINGERUP ? PointerPhase::UP
                                                            : PointerPhase::MOVE;
    // SDL gives finger positions as shares of the window from the top left, hence the flip: y 0.25
    // in a window 800 pixels high becomes 600.
    Input::FeedPointer({known->second, phase, Vec2(finger.x, 1 - finger.y) * Vec2(m_window.GetPixelSize())});
    if (phase == PointerPhase::UP)
        m_fingers.erase(known);
}

void WindowEvents::SetMinimised(bool isMinimised, World& world) {
    // Several events can tell of the same change, as when hiding follows minimising; the world
    // hears of the first one alone.
    if (std::exchange(m_isMinimised, isMinimised) != isMinimised)
        world.SetPaused(isMinimised);
}

} // namespace glyph
