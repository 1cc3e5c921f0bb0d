// How far each texel lies inside or outside a shape. FreeType can make these too, but takes milliseconds over a glyph,
// which a screen of new text would show as a stutter.
#pragma once

#include "engine/math/Vec.h"

#include <cstdint>
#include <span>
#include <vector>

namespace glyph {

struct DistanceField {
    // No edge should be much longer, in texels: curves stay round, and an edge that is partly buried is judged in
    // parts.
    static constexpr float PIECE_LENGTH = 1.5f;

    struct Edge {
        Vec2 m_from;
        Vec2 m_to;
    };

    // The edges form closed loops, which may overlap. A texel is 128 on the shape's edge, 0 at `reach` outside it, and
    // 255 as far inside.
    static DistanceField Make(std::span<const Edge> edges, float reach);

    // Where its bottom left lies among the edges.
    glm::ivec2 m_corner{0};
    glm::ivec2 m_size{0};
    // The bottom row first.
    std::vector<uint8_t> m_texels;
};

} // namespace glyph
