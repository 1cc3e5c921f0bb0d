#include "engine/render/DrawList.h"

#include <glm/gtx/component_wise.hpp>

#include <cstring>
#include <ranges>

namespace glyph {
namespace {

// Each of a box's four sides adds at most one corner to a convex quad. The rest is room for rounding.
struct Polygon {
    void Add(const Vertex& corner) {
        if (m_count < m_corners.size())
            m_corners[m_count++] = corner;
    }

    std::array<Vertex, 10> m_corners;
    size_t m_count = 0;
};

Vertex Blend(const Vertex& from, const Vertex& to, float t) {
    Vertex vertex = from;
    vertex.m_position = glm::mix(from.m_position, to.m_position, t);
    vertex.m_uv = glm::mix(from.m_uv, to.m_uv, t);
    vertex.m_local = glm::mix(from.m_local, to.m_local, t);
    vertex.m_colour = glm::mix(glm::vec4(from.m_colour), glm::vec4(to.m_colour), t) + 0.5f;
    return vertex;
}

// Keeps what lies on one side of an upright or level line: above the limit for a side of 1, below it for -1.
Polygon Cut(const Polygon& polygon, int axis, float limit, float side) {
    Polygon kept;
    for (size_t i = 0; i < polygon.m_count; ++i) {
        const Vertex& from = polygon.m_corners[i];
        const Vertex& to = polygon.m_corners[(i + 1) % polygon.m_count];
        const float fromDepth = (from.m_position[axis] - limit) * side;
        const float toDepth = (to.m_position[axis] - limit) * side;
        if (fromDepth >= 0)
            kept.Add(from);
        if ((fromDepth >= 0) != (toDepth >= 0))
            kept.Add(Blend(from, to, fromDepth / (fromDepth - toDepth)));
    }
    return kept;
}

Extent GetBounds(const Quad& quad) {
    Extent bounds{quad[0].m_position, quad[0].m_position};
    for (const Vertex& corner : quad) {
        bounds.m_min = glm::min(bounds.m_min, corner.m_position);
        bounds.m_max = glm::max(bounds.m_max, corner.m_position);
    }
    return bounds;
}

} // namespace

Extent Extent::Intersect(const Extent& other) const {
    return {glm::max(m_min, other.m_min), glm::min(m_max, other.m_max)};
}

void DrawList::Reset(glm::vec2 targetSize) {
    m_targetSize = targetSize;
    m_version = ++s_fillings;
    m_batchCount = 0;
    m_thingCount = 0;
    m_movesWithTime = false;
    m_current = nullptr;
}

// Compared byte for byte, so no byte of it may be padding.
static_assert(sizeof(Vertex) == 6 * sizeof(float) + 2 * sizeof(Pixel) + sizeof(glm::vec4));

bool DrawList::GetIsSameAs(const DrawList& other) const {
    std::vector<Extent> areas;
    return GetChangeFrom(other, {}, {}, areas) == Change::NONE;
}

size_t DrawList::GetGroundFrom(const DrawList& other) const {
    if (m_movesWithTime || other.m_movesWithTime || m_targetSize != other.m_targetSize)
        return 0;
    const auto isSame = [&other, this](size_t index) {
        const Batch& one = m_batches[index];
        const Batch& two = other.m_batches[index];
        return one.m_material == two.m_material && one.m_texture == two.m_texture &&
               one.m_quads.size() == two.m_quads.size() &&
               std::memcmp(one.m_quads.data(), two.m_quads.data(), std::span(one.m_quads).size_bytes()) == 0;
    };
    // Its things are each cut to the target, so one that covers it is the whole target.
    const auto isOverAll = [whole = Extent{{}, m_targetSize}](const Batch& batch) {
        return std::ranges::all_of(batch.m_extents, [&whole](const Extent& extent) {
            return extent.m_min == whole.m_min && extent.m_max == whole.m_max;
        });
    };
    size_t count = 0;
    while (count < std::min(m_batchCount, other.m_batchCount) && (count == 0 || isOverAll(m_batches[count])) &&
           isSame(count))
        ++count;
    return count;
}

bool DrawList::Slack::GetAllows(const Vertex& now, const Vertex& then, bool isTextured) const {
    const auto isWithin = [](float change, float slack) { return change == 0 || change < slack; };
    const auto getMost = [](auto one, auto two) { return glm::compMax(glm::abs(one - two)); };
    const int fade = std::max(getMost(glm::ivec4(now.m_colour), glm::ivec4(then.m_colour)),
                              getMost(glm::ivec4(now.m_colourTwo), glm::ivec4(then.m_colourTwo)));
    // Without a texture, a shader reads its own measures in the place on it, as a slab does its size.
    return isWithin(getMost(now.m_position, then.m_position), m_shift) && isWithin(static_cast<float>(fade), m_fade) &&
           isWithin(std::max(getMost(now.m_local, then.m_local), getMost(now.m_values, then.m_values)), m_measure) &&
           isWithin(getMost(now.m_uv, then.m_uv), isTextured ? m_texturePlace : m_measure);
}

DrawList::Change DrawList::GetChangeFrom(const DrawList& earlier, const Slack& unseen, const Slack& slight,
                                         std::vector<Extent>& areas) const {
    const Extent whole{{}, m_targetSize};
    areas.clear();
    if (m_targetSize != earlier.m_targetSize || m_batchCount != earlier.m_batchCount || m_movesWithTime ||
        earlier.m_movesWithTime) {
        areas.push_back(whole);
        return Change::MARKED;
    }
    Change change = Change::NONE;
    for (size_t index = 0; index < m_batchCount; ++index) {
        const Batch& batch = m_batches[index];
        const Batch& before = earlier.m_batches[index];
        if (batch.m_material != before.m_material || batch.m_texture != before.m_texture) {
            areas.assign(1, whole);
            return Change::MARKED;
        }
        // A thing that came or went, such as a particle, leaves the quads before and after it as they were.
        if (batch.m_quads.size() != before.m_quads.size()) {
            const auto isSame = [](const Quad& one, const Quad& two) {
                return std::memcmp(&one, &two, sizeof(Quad)) == 0;
            };
            const size_t shorter = std::min(batch.m_quads.size(), before.m_quads.size());
            const size_t head =
                std::ranges::mismatch(batch.m_quads, before.m_quads, isSame).in1 - batch.m_quads.begin();
            const size_t tail =
                std::ranges::mismatch(batch.m_quads | std::views::reverse, before.m_quads | std::views::reverse, isSame)
                    .in1 -
                batch.m_quads.rbegin();
            for (const auto* quads : {&batch.m_quads, &before.m_quads}) {
                const size_t middle = quads->size() - std::min(tail, shorter - std::min(head, shorter));
                for (const Quad& quad : std::span(*quads).subspan(head, middle - head))
                    AddArea(areas, GetBounds(quad));
            }
            change = Change::MARKED;
            continue;
        }
        for (size_t quad = 0; quad < batch.m_quads.size(); ++quad) {
            const Quad& now = batch.m_quads[quad];
            const Quad& then = before.m_quads[quad];
            // Bit for bit: a vertex that moved by any amount may light another pixel.
            if (std::memcmp(&now, &then, sizeof(Quad)) == 0)
                continue;
            for (size_t corner = 0; corner < now.size(); ++corner) {
                const bool isTextured = batch.m_texture != nullptr;
                const Change corners = unseen.GetAllows(now[corner], then[corner], isTextured)   ? Change::NONE
                                       : slight.GetAllows(now[corner], then[corner], isTextured) ? Change::SLIGHT
                                                                                                 : Change::MARKED;
                change = std::max(change, corners);
            }
            AddArea(areas, GetBounds(now));
            AddArea(areas, GetBounds(then));
        }
    }
    std::erase_if(areas, [&whole](Extent& area) {
        area = area.Intersect(whole);
        return !(area.m_min.x < area.m_max.x && area.m_min.y < area.m_max.y);
    });
    SeparateAreas(areas);
    return areas.empty() ? Change::NONE : change;
}

// Boxes that overlap, once each is grown to whole pixels and a pixel to spare, become one, so that each pixel is drawn
// in only one of them.
void DrawList::SeparateAreas(std::vector<Extent>& areas) {
    constexpr float SPARE = 2;
    for (bool isJoined = true; isJoined;) {
        isJoined = false;
        for (size_t one = 0; one < areas.size() && !isJoined; ++one) {
            for (size_t two = one + 1; two < areas.size() && !isJoined; ++two) {
                const Extent grown{areas[one].m_min - SPARE, areas[one].m_max + SPARE};
                if (!grown.GetOverlaps({areas[two].m_min - SPARE, areas[two].m_max + SPARE}))
                    continue;
                areas[one] = {glm::min(areas[one].m_min, areas[two].m_min),
                              glm::max(areas[one].m_max, areas[two].m_max)};
                areas.erase(areas.begin() + static_cast<ptrdiff_t>(two));
                isJoined = true;
            }
        }
    }
}

void DrawList::AddArea(std::vector<Extent>& areas, const Extent& area) {
    constexpr size_t MOST_AREAS = 32;
    const auto join = [](const Extent& one, const Extent& two) {
        return Extent{glm::min(one.m_min, two.m_min), glm::max(one.m_max, two.m_max)};
    };
    const auto getSize = [](const Extent& extent) {
        const glm::vec2 sides = glm::max(extent.m_max - extent.m_min, 0.0f);
        return sides.x * sides.y;
    };
    // Into the box that it grows least, when that is no more than it would cost alone or there are enough boxes.
    auto best = areas.end();
    float bestGrowth = 0;
    for (auto other = areas.begin(); other != areas.end(); ++other) {
        const float growth = getSize(join(*other, area)) - getSize(*other);
        if (best == areas.end() || growth < bestGrowth)
            std::tie(best, bestGrowth) = std::tuple(other, growth);
    }
    if (best != areas.end() && (bestGrowth <= getSize(area) || areas.size() == MOST_AREAS))
        *best = join(*best, area);
    else
        areas.push_back(area);
}

bool DrawList::Begin(const Material& material, Texture* texture, Extent extent, const Extent* clip) {
    m_clip = clip ? std::optional(*clip) : std::nullopt;
    extent = extent.Intersect({{}, m_targetSize});
    if (clip)
        extent = extent.Intersect(*clip);
    if (!(extent.m_min.x < extent.m_max.x && extent.m_min.y < extent.m_max.y))
        return false;
    m_current = &FindBatch(material, texture, extent);
    m_current->m_extents.push_back(extent);
    ++m_thingCount;
    return true;
}

DrawList::Batch& DrawList::FindBatch(const Material& material, Texture* texture, const Extent& extent) {
    const auto isAlike = [&](const Batch& batch) {
        return batch.m_material == &material && batch.m_texture == texture;
    };
    const auto isUnder = [&](const Extent& other) { return extent.GetOverlaps(other); };
    // The lower a thing goes, the more of the batches above it are open to whatever lies on it.
    const size_t lowest =
        std::find_if(m_batches.begin(), m_batches.begin() + m_batchCount, isAlike) - m_batches.begin();
    Batch* found = nullptr;
    for (size_t i = m_batchCount; i-- > lowest;) {
        Batch& batch = m_batches[i];
        if (isAlike(batch))
            found = &batch;
        if (i == lowest || std::any_of(batch.m_extents.rbegin(), batch.m_extents.rend(), isUnder))
            break;
    }
    if (found)
        return *found;

    if (m_batchCount == m_batches.size())
        m_batches.emplace_back();
    Batch& batch = m_batches[m_batchCount++];
    batch.m_material = &material;
    batch.m_texture = texture;
    batch.m_quads.clear();
    batch.m_extents.clear();
    return batch;
}

void DrawList::Add(const Quad& quad) {
    if (!m_clip ||
        std::ranges::all_of(quad, [&](const Vertex& corner) { return m_clip->GetContains(corner.m_position); }))
        m_current->m_quads.push_back(quad);
    else
        AddClipped(quad);
}

// Masks cut the geometry itself, so they cost no state change and no shading.
void DrawList::AddClipped(const Quad& quad) {
    Polygon polygon;
    for (const Vertex& corner : quad)
        polygon.Add(corner);
    for (const int axis : {0, 1})
        polygon = Cut(Cut(polygon, axis, m_clip->m_min[axis], 1), axis, m_clip->m_max[axis], -1);

    const auto& corners = polygon.m_corners;
    for (size_t i = 1; i + 1 < polygon.m_count; i += 2)
        m_current->m_quads.push_back(
            {corners[0], corners[i], corners[i + 1], corners[std::min(i + 2, polygon.m_count - 1)]});
}

} // namespace glyph
