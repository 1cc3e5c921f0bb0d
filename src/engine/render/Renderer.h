// Draws the world: first the cameras that have textures, then the other cameras and the canvases, at the display's
// size.
#pragma once

#include "engine/render/Bitmap.h"

namespace glyph {

class Camera;
class DrawList;

// Without a GL context nothing is drawn, and pictures come out transparent.
class Renderer {
public:
    // To the window, which then has to present it.
    static void DrawFrame();
    // The same frame as a picture, whatever size the window is.
    static Bitmap Capture();
    // Does nothing for a camera with no texture.
    static void DrawToTexture(const Camera& camera);

    // All the work of the window's picture short of drawing it. The list is good until the next call here.
    static const DrawList& BatchFrame();
};

} // namespace glyph
