// Passes what the system reports on to Input and to the world: keys, pointers, size, focus and requests to quit, among
// which are SIGTERM and SIGINT.
#pragma once

union SDL_Event;

#include <cstdint>
#include <map>

namespace glyph {

class Window;
class World;

class WindowEvents {
public:
    explicit WindowEvents(const Window& window) : m_window(window) {}

    void Poll(World& world);
    bool GetIsMinimised() const { return m_isMinimised; }

private:
    void HandleWindow(const SDL_Event& event, World& world);
    void HandleMouse(const SDL_Event& event) const;
    void HandleFinger(const SDL_Event& event);
    void SetMinimised(bool isMinimised, World& world);

    const Window& m_window;
    // The system's ids of the fingers that are down, and ours.
    std::map<int64_t, int> m_fingers;
    int m_nextFinger = 0;
    bool m_isMinimised = false;
};

} // namespace glyph
