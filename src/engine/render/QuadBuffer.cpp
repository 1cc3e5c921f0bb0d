#include "engine/render/QuadBuffer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <bit>
#include <numeric>
#include <optional>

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

// A quad whose corners lie within a part, whose sides are whole pixels, lights no pixel outside it.
bool GetIsWithin(const Extent& bounds, const Extent& part) {
    return glm::all(glm::greaterThanEqual(bounds.m_min, part.m_min)) &&
           glm::all(glm::lessThanEqual(bounds.m_max, part.m_max));
}

// A quad lights no pixel of a part that its corners lie wholly to one side of, so only the runs of a batch's quads
// that reach into the part are sent, each cut by the scissor; those that lie apart by only a few are sent as one, since
// a call costs more than the corners of a few quads that the scissor throws away.
template <typename DrawRange, typename DrawApart>
void DrawRuns(std::span<const Extent> quads, const std::vector<bool>& isApart, const Extent& part,
              const DrawRange& draw, const DrawApart& drawApart) {
    constexpr size_t MOST_SKIPPED = 8;
    size_t start = 0;
    size_t end = 0;
    bool isOpen = false;
    for (size_t index = 0; index < quads.size(); ++index) {
        // In its turn, so that what lies over it is still drawn after it.
        if (isApart[index]) {
            if (isOpen)
                draw(start, end - start);
            isOpen = false;
            drawApart(index);
            continue;
        }
        if (!part.GetOverlaps(quads[index]))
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
        std::tie(m_uploaded, m_vertexCapacity) = std::tuple(nullptr, 0);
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

void QuadBuffer::ReserveVertices(size_t quadCount) {
    if (quadCount <= m_vertexCapacity)
        return;
    m_vertexCapacity = std::bit_ceil(quadCount);
    glBufferData(GL_ARRAY_BUFFER, m_vertexCapacity * sizeof(Quad), nullptr, GL_DYNAMIC_DRAW);
    m_uploaded = nullptr;
}

void QuadBuffer::Upload(const DrawList& list, bool isWhole) {
    if (!isWhole && m_uploaded == &list && m_uploadedVersion == list.GetVersion())
        return;
    // The runs of a batch that more than one part draws go up once, and those that touch as one.
    m_ranges.clear();
    for (const Call& call : m_calls)
        m_ranges.push_back({call.m_batch, call.m_first, call.m_first + call.m_count});
    std::ranges::sort(m_ranges, {}, &Range::m_first);
    const std::span batches = list.GetBatches();
    size_t sent = 0;
    for (auto range = m_ranges.begin(); range != m_ranges.end();) {
        size_t end = range->m_end;
        auto next = range + 1;
        for (; next != m_ranges.end() && next->m_batch == range->m_batch && next->m_first <= end; ++next)
            end = std::max(end, next->m_end);
        const DrawList::Batch& batch = batches[range->m_batch];
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(range->m_first * sizeof(Quad)),
                        static_cast<GLsizeiptr>((end - range->m_first) * sizeof(Quad)),
                        &batch.m_quads[range->m_first - m_batchFirsts[range->m_batch]]);
        sent += end - range->m_first;
        range = next;
    }
    s_quadsUploaded += static_cast<double>(sent);
    // Only once all of it is up may another call with the same list draw other parts of it without sending any.
    const bool isAllUp = sent == m_batchFirsts.back();
    std::tie(m_uploaded, m_uploadedVersion) = std::tuple(isAllUp ? &list : nullptr, list.GetVersion());
}

void QuadBuffer::AddCalls(size_t index, const DrawList::Batch& batch, size_t first, std::span<const Extent> within) {
    const std::span<const Extent> bounds = std::span(m_quadBounds).subspan(first, batch.m_quads.size());
    m_cutParts.clear();
    m_wholeParts.clear();
    for (size_t part = 0; part < within.size(); ++part) {
        if (std::ranges::none_of(batch.m_extents,
                                 [&](const Extent& extent) { return extent.GetOverlaps(within[part]); }))
            continue;
        const bool isCut = std::ranges::any_of(bounds, [&](const Extent& quad) {
            return within[part].GetOverlaps(quad) && !GetIsWithin(quad, within[part]);
        });
        (isCut ? m_cutParts : m_wholeParts).push_back(part);
    }
    FindApart(batch, bounds, within);
    // A thing drawn apart, from the first of its quads, where that lies in the part.
    const auto drawApart = [&](size_t quad, size_t part) {
        for (const Apart& apart : m_apart) {
            if (apart.m_start == quad && apart.m_part == part)
                m_calls.push_back({index, apart.m_box, first + apart.m_start, apart.m_end - apart.m_start});
        }
    };
    // The part that the calls before end in is drawn first, under the scissor as it stands, and the quads drawn uncut
    // last, where the next batch's may follow them.
    const size_t scissored = m_calls.empty() ? UNCUT : m_calls.back().m_part;
    if (const auto same = std::ranges::find(m_cutParts, scissored); same != m_cutParts.end())
        std::rotate(m_cutParts.begin(), same, same + 1);
    for (const size_t part : m_cutParts) {
        DrawRuns(
            bounds, m_isApart, within[part],
            [&](size_t from, size_t count) {
                m_calls.push_back({index, part, first + from, count});
            },
            [&](size_t quad) { drawApart(quad, part); });
    }
    if (m_wholeParts.empty())
        return;
    const auto isUncut = [&](size_t quad) {
        return !m_isApart[quad] &&
               std::ranges::any_of(m_wholeParts, [&](size_t part) { return GetIsWithin(bounds[quad], within[part]); });
    };
    for (size_t from = 0; from < batch.m_quads.size();) {
        size_t to = from;
        while (to < batch.m_quads.size() && isUncut(to))
            ++to;
        if (to > from)
            m_calls.push_back({index, UNCUT, first + from, to - from});
        for (const size_t part : m_wholeParts) {
            if (to < batch.m_quads.size())
                drawApart(to, part);
        }
        from = to + 1;
    }
}

void QuadBuffer::FindApart(const DrawList::Batch& batch, std::span<const Extent> bounds,
                           std::span<const Extent> within) {
    // What a call of its own costs, in the pixels that shading would cost as much.
    constexpr float CALL_COST = 2000;
    m_isApart.assign(batch.m_quads.size(), false);
    m_apart.clear();
    const auto getArea = [](const Extent& extent) {
        const glm::vec2 sides = glm::max(extent.GetSize(), 0.0f);
        return sides.x * sides.y;
    };
    for (size_t thing = 0; thing < batch.m_starts.size(); ++thing) {
        const size_t start = batch.m_starts[thing];
        const size_t end = thing + 1 < batch.m_starts.size() ? batch.m_starts[thing + 1] : bounds.size();
        const std::span<const Extent> own = bounds.subspan(start, end - start);
        // Whole pixels round where it lights. Most things light all that their quads cover.
        const Extent& extent = batch.m_extents[thing];
        const Extent lit{glm::floor(extent.m_min), glm::ceil(extent.m_max)};
        if (own.empty() ||
            getArea(std::accumulate(own.begin(), own.end(), own.front(), Join)) - getArea(lit) < CALL_COST)
            continue;
        const size_t first = m_apart.size();
        float spared = 0;
        for (const std::vector<size_t>* parts : {&m_cutParts, &m_wholeParts}) {
            for (const size_t part : *parts) {
                float covered = 0;
                for (const Extent& quad : own)
                    covered += getArea(quad.Intersect(within[part]));
                const Extent box = lit.Intersect(within[part]);
                spared += covered - getArea(box);
                if (covered > 0 && box.m_min.x < box.m_max.x && box.m_min.y < box.m_max.y)
                    m_apart.push_back({part, m_boxes.size() + (m_apart.size() - first), start, end});
            }
        }
        if (spared < CALL_COST * static_cast<float>(std::max<size_t>(m_apart.size() - first, 1))) {
            m_apart.resize(first);
            continue;
        }
        for (const Apart& apart : std::span(m_apart).subspan(first))
            m_boxes.push_back(lit.Intersect(within[apart.m_part]));
        std::fill(m_isApart.begin() + static_cast<ptrdiff_t>(start), m_isApart.begin() + static_cast<ptrdiff_t>(end),
                  true);
    }
}

void QuadBuffer::Draw(const DrawList& list, float time, std::span<const Extent> within, size_t firstBatch,
                      size_t batchCount) {
    Bind();
    const std::span batches = list.GetBatches();
    m_batchFirsts.assign(1, 0);
    for (const DrawList::Batch& batch : batches)
        m_batchFirsts.push_back(m_batchFirsts.back() + batch.m_quads.size());
    ReserveIndices(m_batchFirsts.back());
    ReserveVertices(m_batchFirsts.back());
    m_quadBounds.resize(m_batchFirsts.back());

    // What is to be drawn is known before anything is, so that only those quads go up, and all of them before the
    // first call: the card then never waits on a buffer that is being drawn from.
    m_calls.clear();
    m_boxes.assign(within.begin(), within.end());
    for (size_t index = 0; index < batches.size(); ++index) {
        const DrawList::Batch& batch = batches[index];
        const size_t first = m_batchFirsts[index];
        if (index < firstBatch || index - firstBatch >= batchCount || batch.m_quads.empty())
            continue;
        std::ranges::transform(batch.m_quads, m_quadBounds.begin() + static_cast<ptrdiff_t>(first), GetBounds);
        if (within.empty())
            m_calls.push_back({index, UNCUT, first, batch.m_quads.size()});
        else
            AddCalls(index, batch, first, within);
    }
    Upload(list, within.empty());

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Extent whole{{0, 0}, list.GetTargetSize()};
    size_t used = SIZE_MAX;
    const Material* material = nullptr;
    std::optional<size_t> scissored;
    for (const Call& call : m_calls) {
        if (call.m_batch != used) {
            const DrawList::Batch& batch = batches[call.m_batch];
            // Setting a material anew, even as it was, has the driver take in all of its values again.
            if (batch.m_material != material)
                batch.m_material->Use(list.GetTargetSize(), time);
            if (batch.m_texture)
                batch.m_texture->Bind();
            std::tie(used, material) = std::tuple(call.m_batch, batch.m_material);
        }
        // The parts do not overlap, so the order in which they are drawn makes no difference.
        if (!within.empty() && call.m_part != scissored) {
            const Extent& area = call.m_part == UNCUT ? whole : m_boxes[call.m_part];
            const glm::ivec2 low(area.m_min);
            const glm::ivec2 high(area.m_max);
            glScissor(low.x, low.y, high.x - low.x, high.y - low.y);
            scissored = call.m_part;
            ++s_scissorMoves;
        }
        s_quadsSent += static_cast<double>(call.m_count);
        const Extent& shown = call.m_part == UNCUT ? whole : m_boxes[call.m_part];
        for (const Extent& quad : std::span(m_quadBounds).subspan(call.m_first, call.m_count)) {
            const glm::vec2 sides = glm::max(quad.Intersect(shown).GetSize(), 0.0f);
            s_pixelsShaded += static_cast<double>(sides.x) * sides.y;
        }
        // The corners that a call reaches are told, so that the driver need not find them in the indices.
        const auto firstCorner = static_cast<GLuint>(call.m_first * 4);
        glDrawRangeElements(GL_TRIANGLES, firstCorner, firstCorner + static_cast<GLuint>(call.m_count * 4) - 1,
                            static_cast<GLsizei>(call.m_count * std::size(QUAD_INDICES)), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(call.m_first * sizeof(QUAD_INDICES)));
    }
}

} // namespace glyph
