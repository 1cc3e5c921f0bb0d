#include "engine/render/Window.h"

#include "engine/render/GlObject.h"
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <malloc.h>

namespace glyph {
namespace {

constexpr int MIN_SIDE = 240;
// How the game's process gives freed memory back to the system; the game's own server leaves it as set here. Blocks
// from this size are mapped on their own and go back as they are freed, and the heap's top is kept up to that size for
// the next frame. Either threshold that keeps larger blocks in the heap, 4 MB or the one the allocator raises to the
// largest block freed, leaves 20 MB more resident after a few games and grows more over an hour's play, while the
// still screens cost the same: their drawn frames fault in less than a page each with any of them. Even with the heap
// given back at each change of scene, 4 MB holds 5 to 8 MB more just after the menu, where art pages have been read
// into blocks below it. What the heap holds free within it goes back once a scene has replaced the others.
constexpr int MAPPED_FROM = 256 << 10;
constexpr int KEPT_FREE = 16 << 20;
// The heaps that the threads allocate from: one for the main thread and one that the others share. The renderer's,
// the sound's, the workers' and the server's threads would otherwise be given a heap each, up to eight a core, each
// keeping free memory of its own: some 3 MB more resident after an hour's play.
constexpr int HEAPS = 2;

// What the window asks of GLX, on X, to present a part of what was drawn, looked up at run time: GLX is SDL's to load.
constexpr int GLX_SCREEN = 0x800C;
using GetCurrentDisplay = void* (*)();
using GetCurrentDrawable = unsigned long (*)();
using GetCurrentContext = void* (*)();
using QueryContext = int (*)(void* display, void* context, int attribute, int* value);
using QueryExtensionsString = const char* (*)(void* display, int screen);
using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);

template <typename Function>
Function Find(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

// Where the context's window offers it, a copy of a part of what is drawn to what the window shows, which leaves what
// is drawn as it is.
Window::PartCopy FindPartCopy() {
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11")
        return {};
    const auto getDisplay = Find<GetCurrentDisplay>("glXGetCurrentDisplay");
    const auto getDrawable = Find<GetCurrentDrawable>("glXGetCurrentDrawable");
    const auto getContext = Find<GetCurrentContext>("glXGetCurrentContext");
    const auto queryContext = Find<QueryContext>("glXQueryContext");
    const auto queryExtensions = Find<QueryExtensionsString>("glXQueryExtensionsString");
    void* const display = getDisplay ? getDisplay() : nullptr;
    void* const context = getContext ? getContext() : nullptr;
    int screen = 0;
    if (!display || !context || !getDrawable || !queryContext || !queryExtensions ||
        queryContext(display, context, GLX_SCREEN, &screen) != 0)
        return {};
    const char* listed = queryExtensions(display, screen);
    const std::string extensions = " " + std::string(listed ? listed : "") + " ";
    const auto getOffers = [&extensions](std::string_view name) {
        return extensions.find(fmt::format(" {} ", name)) != std::string::npos;
    };
    // Where a swap can wait for the display, a copy of a part, which does not, could show half of a frame.
    if (!getOffers("GLX_MESA_copy_sub_buffer") || getOffers("GLX_EXT_swap_control") ||
        getOffers("GLX_MESA_swap_control") || getOffers("GLX_SGI_swap_control"))
        return {};
    const auto copy = Find<CopySubBuffer>("glXCopySubBufferMESA");
    if (!copy)
        return {};
    return [copy, display, drawable = getDrawable()](glm::ivec2 low, glm::ivec2 size) {
        copy(display, drawable, low.x, low.y, size.x, size.y);
    };
}

[[noreturn]] void Fail(std::string_view what) {
    throw WindowError(fmt::format("{} ({})", what, SDL_GetError()));
}

bool GetIsOffscreen() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return driver == "offscreen" || driver == "dummy";
}

// With no display SDL falls back on drivers that show nothing, where the game would run unseen.
bool GetIsUnseen() {
    return GetIsOffscreen() && !SDL_getenv("SDL_VIDEODRIVER");
}

} // namespace

Window::Window(const Options& options) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Trying Wayland where it cannot be makes its library print a complaint of its own.
    if (SDL_GetPlatform() == std::string_view("Linux") && !SDL_getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    if (options.m_offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("There is no display to open a window on");
    try {
        Open(options);
    } catch (const WindowError&) {
        Close();
        throw;
    }
}

Window::~Window() {
    Close();
}

void Window::Open(const Options& options) {
    if (!options.m_offscreen && GetIsUnseen())
        throw WindowError("There is no display to open a window on");

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);

    m_window =
        SDL_CreateWindow(options.m_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.m_size.x,
                         options.m_size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window)
        Fail("A window with OpenGL ES 3 cannot be opened");
    SDL_SetWindowMinimumSize(m_window, MIN_SIDE, MIN_SIDE);

    mallopt(M_MMAP_THRESHOLD, MAPPED_FROM);
    mallopt(M_TRIM_THRESHOLD, KEPT_FREE);
    mallopt(M_ARENA_MAX, HEAPS);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context)
        Fail("The graphics driver does not offer OpenGL ES 3");
    // The driver stays loaded until the program ends, and SDL's video with it: unloading it strands its own memory.
    SDL_GL_LoadLibrary(nullptr);
    SDL_GL_SetSwapInterval(options.m_offscreen ? 0 : 1);
    m_isOffscreen = GetIsOffscreen();
    if (!m_isOffscreen)
        m_copyPart = FindPartCopy();
    GlObject::SetHasContext(true);
    // It shows nothing yet.
    Renderer::RequestFrame();
}

void Window::Close() {
    if (m_context) {
        GlObject::SetHasContext(false);
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window)
        SDL_DestroyWindow(m_window);
}

glm::ivec2 Window::GetPixelSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(m_window, &size.x, &size.y);
    return size;
}

glm::vec2 Window::ToPixels(glm::vec2 eventPosition) const {
    glm::ivec2 size;
    SDL_GetWindowSize(m_window, &size.x, &size.y);
    return glm::vec2(eventPosition.x, size.y - eventPosition.y) * glm::vec2(GetPixelSize()) / glm::vec2(size);
}

void Window::SetIsLandscape(bool isLandscape) {
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    if ((width >= height) != isLandscape)
        SDL_SetWindowSize(m_window, height, width);
}

void Window::WaitUntilDrawn() const {
    glFinish();
}

void Window::Present() {
    ++m_frameCount;
    if (m_copyPart) {
        bool isWhole = false;
        const std::span<const PixelBox> boxes = Renderer::GetLastDrawn(isWhole);
        if (isWhole)
            m_copyPart({0, 0}, GetPixelSize());
        for (const auto& [low, high] : isWhole ? std::span<const PixelBox>() : boxes)
            m_copyPart(low, high - low);
        // What is drawn has not been swapped away. A window's buffer on X blends a pixel here and there a shade apart
        // from a texture, so frames are still drawn in the renderer's canvas and copied to it.
        return Renderer::SetBackBufferAge(1, false);
    }
    SDL_GL_SwapWindow(m_window);
    // Off screen there is nothing to swap, and a software renderer then keeps every frame queued until something
    // waits on it, such as new glyphs for a texture: one late frame pays for all of them.
    if (m_isOffscreen)
        glFlush();
    // Off screen the window is one buffer, which presenting leaves as it is. On screen SDL does not say what a buffer
    // holds after a swap.
    Renderer::SetBackBufferAge(m_isOffscreen ? 1 : 0);
}

} // namespace glyph
