// Draws the world: first the cameras that have textures, then the other cameras and the canvases, at the display's
// size. A picture that would be the same as the one last drawn to the window need not be drawn again: what the window
// shows is told apart by its draw lists, and anything that changes the picture without them asks for a frame.
#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

#include <span>

namespace glyph {

class Camera;
class DrawList;

// Without a GL context nothing is drawn, and pictures come out transparent.
class Renderer {
public:
    // To the window, which then has to present it.
    static void DrawFrame();
    // The same, only when the picture differs from the one last drawn to the window or a frame has been asked for since
    // then. True when it drew.
    static bool DrawFrameIfChanged();
    // The next DrawFrameIfChanged draws, as when a texture was filled anew or the window was uncovered.
    static void RequestFrame();
    // How many frames ago the window's buffer that is drawn next last held a frame, once the window has presented: 1
    // where presenting keeps it as it is, and 0 where what it holds is not known. At 1 the next frame draws straight
    // into the window only what changed, where the window blends as a texture does; otherwise it copies to the window
    // what changed since that frame.
    static void SetBackBufferAge(int frames, bool mayDrawIn = true);
    // The boxes of the window that the last frame drawn to it changed, unless it drew all of it, as isWhole then tells.
    // Good until the next frame.
    static std::span<const PixelBox> GetLastDrawn(bool& isWhole);
    // How many of the window's pixels the frames have drawn so far: the areas that changed, or the whole window.
    static double GetPixelsDrawn();
    // The same frame as a picture, whatever size the window is. It is good until the next call, which fills the same
    // memory again.
    static const Bitmap& Capture();
    // Does nothing for a camera with no texture. Asks for a frame, since what the texture holds may be shown.
    static void DrawToTexture(const Camera& camera);

    // All the work of the window's picture short of drawing it. The list is good until the next call here.
    static const DrawList& BatchFrame();
};

} // namespace glyph
