#include "engine/render/QuadBuffer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <bit>

namespace glyph {
namespace {

constexpr uint32_t QUAD_INDICES[] = {0, 1, 2, 0, 2, 3};

struct Attribute {
    int m_count;
    GLenum m_type;
    size_t m_offset;
};

// In the order of the vertex shader's locations.
constexpr Attribute ATTRIBUTES[] = {{2, GL_FLOAT, offsetof(Vertex, m_position)},
                                    {2, GL_FLOAT, offsetof(Vertex, m_uv)},
                                    {2, GL_FLOAT, offsetof(Vertex, m_local)},
                                    {4, GL_UNSIGNED_BYTE, offsetof(Vertex, m_colour)},
                                    {4, GL_UNSIGNED_BYTE, offsetof(Vertex, m_colourTwo)},
                                    {4, GL_FLOAT, offsetof(Vertex, m_values)}};

// A quad lights no pixel of a part that its corners lie wholly to one side of, so only the runs of a batch's quads
// that reach into the part are sent, each cut by the scissor; those that lie apart by only a few are sent as one, since
// a call costs more than the corners of a few quads that the scissor throws away.
template <typename DrawRange>
void DrawRuns(std::span<const Quad> quads, const Extent& part, const DrawRange& draw) {
    constexpr size_t MOST_SKIPPED = 8;
    const auto isIn = [&part](const Quad& quad) {
        glm::vec2 low = quad[0].m_position;
        glm::vec2 high = low;
        for (const Vertex& corner : quad) {
            low = glm::min(low, corner.m_position);
            high = glm::max(high, corner.m_position);
        }
        return part.GetOverlaps({low, high});
    };
    size_t start = 0;
    size_t end = 0;
    bool isOpen = false;
    for (size_t index = 0; index < quads.size(); ++index) {
        if (!isIn(quads[index]))
            continue;
        if (isOpen && index - end > MOST_SKIPPED) {
            draw(start, end - start);
            isOpen = false;
        }
        if (!isOpen)
            std::tie(start, isOpen) = std::tuple(index, true);
        end = index + 1;
    }
    if (isOpen)
        draw(start, end - start);
}

} // namespace

void QuadBuffer::Bind() {
    const bool isNew = m_layout.Acquire();
    if (m_vertices.Acquire())
        m_uploaded = nullptr;
    m_indices.Acquire();
    glBindVertexArray(m_layout.GetName());
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices.GetName());
    if (!isNew)
        return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices.GetName());
    m_indexedQuads = 0;
    for (GLuint location = 0; const Attribute& attribute : ATTRIBUTES) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, attribute.m_count, attribute.m_type, attribute.m_type != GL_FLOAT,
                              sizeof(Vertex), reinterpret_cast<const void*>(attribute.m_offset));
    }
}

void QuadBuffer::ReserveIndices(size_t quadCount) {
    if (quadCount <= m_indexedQuads)
        return;
    m_indexedQuads = std::bit_ceil(quadCount);
    std::vector<uint32_t> indices;
    for (uint32_t quad = 0; quad < m_indexedQuads; ++quad) {
        for (const uint32_t corner : QUAD_INDICES)
            indices.push_back(quad * 4 + corner);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
}

void QuadBuffer::Draw(const DrawList& list, float time, std::span<const Extent> within, size_t firstBatch,
                      size_t batchCount) {
    Bind();
    size_t total = 0;
    for (const DrawList::Batch& batch : list.GetBatches())
        total += batch.m_quads.size();
    ReserveIndices(total);

    // All of it goes up before the first call, so that the card never waits on a buffer that is being drawn from.
    if (within.empty() || m_uploaded != &list || m_uploadedVersion != list.GetVersion()) {
        glBufferData(GL_ARRAY_BUFFER, total * sizeof(Quad), nullptr, GL_STREAM_DRAW);
        for (size_t first = 0; const DrawList::Batch& batch : list.GetBatches()) {
            glBufferSubData(GL_ARRAY_BUFFER, first * sizeof(Quad), batch.m_quads.size() * sizeof(Quad),
                            batch.m_quads.data());
            first += batch.m_quads.size();
        }
        std::tie(m_uploaded, m_uploadedVersion) = std::tuple(&list, list.GetVersion());
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (size_t first = 0, index = 0; const DrawList::Batch& batch : list.GetBatches()) {
        const auto isShownIn = [&batch](const Extent& part) {
            return std::ranges::any_of(batch.m_extents,
                                       [&part](const Extent& extent) { return extent.GetOverlaps(part); });
        };
        const bool isChosen = index >= firstBatch && index - firstBatch < batchCount;
        ++index;
        if (!isChosen || (!within.empty() && std::ranges::none_of(within, isShownIn))) {
            first += batch.m_quads.size();
            continue;
        }
        batch.m_material->Use(list.GetTargetSize(), time);
        if (batch.m_texture)
            batch.m_texture->Bind();
        const auto draw = [&](size_t from, size_t count) {
            s_quadsSent += static_cast<double>(count);
            glDrawElements(GL_TRIANGLES, count * std::size(QUAD_INDICES), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>((first + from) * sizeof(QUAD_INDICES)));
        };
        if (within.empty())
            draw(0, batch.m_quads.size());
        // The parts do not overlap, so the order in which they are drawn makes no difference.
        for (const Extent& part : within) {
            if (!isShownIn(part))
                continue;
            const glm::ivec2 low(part.m_min);
            const glm::ivec2 high(part.m_max);
            glScissor(low.x, low.y, high.x - low.x, high.y - low.y);
            DrawRuns(batch.m_quads, part, draw);
        }
        first += batch.m_quads.size();
    }
}

} // namespace glyph
