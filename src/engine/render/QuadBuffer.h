// Sends a draw list to the graphics card.
#pragma once

#include "engine/render/GlObject.h"

#include <cstddef>
#include <cstdint>

namespace glyph {

class DrawList;
struct Extent;

class QuadBuffer {
public:
    // Draws over the bound framebuffer, in one call a batch. Within a part of the target, only the batches that show
    // there: the list's quads go up once, and may be drawn within several parts.
    void Draw(const DrawList& list, float time, const Extent* within = nullptr, size_t firstBatch = 0,
              size_t batchCount = SIZE_MAX);

private:
    void Bind();
    void ReserveIndices(size_t quadCount);

    GlObject m_layout{GlObject::Kind::VERTEX_ARRAY};
    GlObject m_vertices{GlObject::Kind::BUFFER};
    GlObject m_indices{GlObject::Kind::BUFFER};
    size_t m_indexedQuads = 0;
    // The list whose quads are up, as it was then.
    const DrawList* m_uploaded = nullptr;
    uint64_t m_uploadedVersion = 0;
};

} // namespace glyph
