// Works out the vertex that shaders/glyph.frag needs to draw a glyph's picture at some size.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/text/Font.h"

namespace glyph {

// Lengths are in ems. Together they can come to GlyphPicture::REACH.
struct GlyphInk {
    static const Material& GetMaterial() {
        static const Material& GLYPH = *Material::GetShared("glyph");
        return GLYPH;
    }

    Vertex GetVertex(float pixelsPerEm) const {
        // A texel of 128 is the edge, and 128 steps either way are the picture's reach.
        const float reach = GlyphPicture::REACH * pixelsPerEm;
        const float softness = std::max(m_blur * pixelsPerEm, 1.0f);
        // Whatever is drawn has to fade out within the picture, or its box would show.
        const float room = reach - softness / 2;
        const float weight = std::min(m_weight * pixelsPerEm, room);
        return {.m_colour = m_colour, .m_values = Vec4(reach * 255 / 128, weight - reach, 0, 0) / softness};
    }

    Pixel m_colour{0};
    float m_weight = 0;
    float m_blur = 0;
};

} // namespace glyph
