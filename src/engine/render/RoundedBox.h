// One rounded box as shaders/slab.frag draws it, in the node's units: a face, with a rim all round and a lip below.
#pragma once

#include "engine/render/Painter.h"

namespace glyph {

struct RoundedBox {
    static const Material& GetMaterial();

    // The hidden part is left out, since a software renderer pays for every pixel.
    void Paint(const Painter& painter, const Rect& hidden = {}) const;

    Rect m_area;
    float m_radius = 0;
    Colour m_top;
    std::optional<Colour> m_bottom;
    Colour m_rimColour;
    float m_rim = 0;
    float m_lip = 0;
    float m_blur = 0;
};

} // namespace glyph
