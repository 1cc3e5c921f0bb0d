// Sends a draw list to the graphics card.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/GlObject.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace glyph {

class QuadBuffer {
public:
    // Draws over the bound framebuffer, in one call a batch. Within parts of the target, which are whole pixels and do
    // not overlap, each batch that shows there is drawn once a part, cut to it by the scissor: only the quads drawn go
    // up, each once, and each batch's material is set once for all of its parts.
    void Draw(const DrawList& list, float time, std::span<const Extent> within = {}, size_t firstBatch = 0,
              size_t batchCount = SIZE_MAX);
    // How many quads all buffers have sent to be drawn so far, once for each part they are drawn in.
    static double GetQuadsSent() { return s_quadsSent; }
    // How many quads all buffers have sent up to the card so far.
    static double GetQuadsUploaded() { return s_quadsUploaded; }
    // How many times all buffers have moved the scissor so far, each of which has the driver check all of its state.
    static double GetScissorMoves() { return s_scissorMoves; }
    // How many pixels all buffers have had shaded so far: those of the boxes round the quads sent, within the parts
    // they were drawn in. What shading costs grows with it, though a quad that is not upright lights fewer.
    static double GetPixelsShaded() { return s_pixelsShaded; }

private:
    void Bind();
    void ReserveIndices(size_t quadCount);
    // The buffer is kept as long as the lists fit in it: a fresh one is memory to find and fill in every frame.
    void ReserveVertices(size_t quadCount);
    // The calls that draw a batch within the parts. Each change of the scissor makes the driver check all of its state
    // again before the next call, which costs more than the call: the quads that lie wholly within parts where all of
    // the batch's quads that reach into them do are drawn together, uncut, and only the other parts one by one.
    void AddCalls(size_t index, const DrawList::Batch& batch, size_t first, std::span<const Extent> within);
    // A thing that lights far less of the parts than its quads cover there, such as a picture with wide clear
    // margins, is drawn in its turn by itself, cut to where it lights in each, where the pixels spared cost more than
    // the calls of its own. The bounds are those of the batch's quads.
    void FindApart(const DrawList::Batch& batch, std::span<const Extent> bounds, std::span<const Extent> within);
    // The quads that the calls draw, unless they are up already.
    void Upload(const DrawList& list, bool isWhole);

    // The part of a call that is drawn in the parts without cutting.
    static constexpr size_t UNCUT = SIZE_MAX;

    // A run of a batch's quads drawn in one box, or uncut, in all of the target or in parts that it lies within, by
    // its place in the buffer. The boxes are the parts, and then those of the things drawn apart.
    struct Call {
        size_t m_batch;
        size_t m_part;
        size_t m_first;
        size_t m_count;
    };
    // A thing drawn apart in a part: the part, its box there, and its quads in the batch.
    struct Apart {
        size_t m_part;
        size_t m_box;
        size_t m_start;
        size_t m_end;
    };
    struct Range {
        size_t m_batch;
        size_t m_first;
        size_t m_end;
    };

    GlObject m_layout{GlObject::Kind::VERTEX_ARRAY};
    GlObject m_vertices{GlObject::Kind::BUFFER};
    GlObject m_indices{GlObject::Kind::BUFFER};
    size_t m_indexedQuads = 0;
    size_t m_vertexCapacity = 0;
    // Where each batch's quads begin in the buffer, and then where the last ends; and the calls of a draw, in the
    // order that they are made, with the ranges that they send. Kept for their memory.
    std::vector<size_t> m_batchFirsts;
    std::vector<Call> m_calls;
    std::vector<Range> m_ranges;
    // The parts that a batch reaches into, and that some of its quads reach out of or not, while its calls are made.
    std::vector<size_t> m_cutParts;
    std::vector<size_t> m_wholeParts;
    // Of the batch's quads, those drawn apart from the rest.
    std::vector<bool> m_isApart;
    std::vector<Apart> m_apart;
    std::vector<Extent> m_boxes;
    // The box round each quad drawn, by its place in the buffer, worked out once a draw.
    std::vector<Extent> m_quadBounds;
    // The list whose quads are up, as it was then.
    const DrawList* m_uploaded = nullptr;
    uint64_t m_uploadedVersion = 0;
    static inline double s_quadsSent = 0;
    static inline double s_quadsUploaded = 0;
    static inline double s_scissorMoves = 0;
    static inline double s_pixelsShaded = 0;
};

} // namespace glyph
