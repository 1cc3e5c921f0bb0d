// Sends a draw list to the graphics card.
#pragma once

#include "engine/render/GlObject.h"

#include <cstddef>

namespace glyph {

class DrawList;

class QuadBuffer {
public:
    // Draws over the bound framebuffer, in one call a batch.
    void Draw(const DrawList& list, float time);

private:
    void Bind();
    void ReserveIndices(size_t quadCount);

    GlObject m_layout{GlObject::Kind::VERTEX_ARRAY};
    GlObject m_vertices{GlObject::Kind::BUFFER};
    GlObject m_indices{GlObject::Kind::BUFFER};
    size_t m_indexedQuads = 0;
};

} // namespace glyph
