// Sends a draw list to the graphics card.
#pragma once

#include "engine/render/GlObject.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace glyph {

class DrawList;
struct Extent;

class QuadBuffer {
public:
    // Draws over the bound framebuffer, in one call a batch. Within parts of the target, which are whole pixels and do
    // not overlap, each batch that shows there is drawn once a part, cut to it by the scissor: the list's quads go up
    // once, and each batch's material is set once for all of its parts.
    void Draw(const DrawList& list, float time, std::span<const Extent> within = {}, size_t firstBatch = 0,
              size_t batchCount = SIZE_MAX);
    // How many quads all buffers have sent to be drawn so far, once for each part they are drawn in.
    static double GetQuadsSent() { return s_quadsSent; }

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
    static inline double s_quadsSent = 0;
};

} // namespace glyph
