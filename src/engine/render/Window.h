// The program's window and its OpenGL ES 3 context. Everything but drawing works without one.
#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace glyph {

// Its text is one line that a player can act on.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Window {
public:
    // Copies a box of what was drawn, from its low corner and of its size in pixels, to what the window shows.
    using PartCopy = std::function<void(glm::ivec2 low, glm::ivec2 size)>;

    struct Options {
        std::string m_title;
        // In the desktop's units, of which a dense display has several pixels to each.
        glm::ivec2 m_size{414, 736};
        // Needs no display, and shows nothing: only render textures and Renderer::Capture are of use.
        bool m_offscreen = false;
    };

    // Throws WindowError.
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 GetPixelSize() const;
    // Turns a position as mouse events give it into pixels from the bottom left.
    glm::vec2 ToPixels(glm::vec2 eventPosition) const;

    // Turns the window on its side unless it is that way round already, as a phone would be turned.
    void SetIsLandscape(bool isLandscape);

    // Shows what was drawn. Waits for the display where the driver can, so a main loop must also pace itself. Where the
    // window can be given a part of what was drawn, as a software renderer on X can, only what the last frame changed
    // is copied to it, and what was drawn stays as it is for the next frame to draw over: a swap would copy the whole
    // window every frame, and leave what the next one draws over unknown, so that it too has to be copied whole.
    void Present();
    // Waits until what was presented is drawn, as a display's swap would: a loop that draws off screen faster than the
    // driver can keep up would otherwise queue its frames without end.
    void WaitUntilDrawn() const;
    // How many frames it has presented.
    int64_t GetFrameCount() const { return m_frameCount; }

private:
    void Open(const Options& options);
    void Close();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_isOffscreen = false;
    int64_t m_frameCount = 0;
    PartCopy m_copyPart;
};

} // namespace glyph
