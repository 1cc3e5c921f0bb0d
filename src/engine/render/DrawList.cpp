#include "engine/render/DrawList.h"

#include "engine/render/Material.h"

#include <glm/gtx/component_wise.hpp>

#include <cstring>
#include <numeric>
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

// What a box costs by itself, in the pixels that drawing would cost as much: laying what is under it, and a call for
// each batch that shows in it.
constexpr float BOX_COST = 1000;

float GetSize(const Extent& extent) {
    const glm::vec2 sides = glm::max(extent.m_max - extent.m_min, 0.0f);
    return sides.x * sides.y;
}

// Which of the batch's things the quad is of.
size_t GetThingOf(const DrawList::Batch& batch, size_t quad) {
    return static_cast<size_t>(std::ranges::upper_bound(batch.m_starts, quad) - batch.m_starts.begin()) - 1;
}

} // namespace

Extent GetBounds(const Quad& quad) {
    Extent bounds{quad[0].m_position, quad[0].m_position};
    for (const Vertex& corner : quad) {
        bounds.m_min = glm::min(bounds.m_min, corner.m_position);
        bounds.m_max = glm::max(bounds.m_max, corner.m_position);
    }
    return bounds;
}

Extent Extent::Intersect(const Extent& other) const {
    return {glm::max(m_min, other.m_min), glm::min(m_max, other.m_max)};
}

void DrawList::Reset(glm::vec2 targetSize) {
    m_targetSize = targetSize;
    m_version = ++s_fillings;
    m_batchCount = 0;
    m_thingCount = 0;
    m_movesWithTime = false;
    m_idleMove = {};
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

DrawList::Slack::Gap DrawList::Slack::Gap::Between(const Vertex& now, const Vertex& then) {
    const auto getMost = [](auto one, auto two) { return glm::compMax(glm::abs(one - two)); };
    const int fade = std::max(getMost(glm::ivec4(now.m_colour), glm::ivec4(then.m_colour)),
                              getMost(glm::ivec4(now.m_colourTwo), glm::ivec4(then.m_colourTwo)));
    return {.m_shift = getMost(now.m_position, then.m_position),
            .m_fade = static_cast<float>(fade),
            .m_measure = std::max(getMost(now.m_local, then.m_local), getMost(now.m_values, then.m_values)),
            .m_texturePlace = getMost(now.m_uv, then.m_uv)};
}

bool DrawList::Slack::GetAllows(const Gap& gap, bool isTextured) const {
    const auto isWithin = [](float change, float slack) { return change == 0 || change < slack; };
    // Without a texture, a shader reads its own measures in the place on it, as a slab does its size.
    return isWithin(gap.m_shift, m_shift) && isWithin(gap.m_fade, m_fade) && isWithin(gap.m_measure, m_measure) &&
           isWithin(gap.m_texturePlace, isTextured ? m_texturePlace : m_measure);
}

namespace {

// One step through a batch's quads and an earlier one's, both in order.
struct Step {
    enum class Kind : uint8_t { SAME, PAIRED, CAME, WENT };

    Kind m_kind;
    DrawList::Change m_change;
    uint32_t m_now;
    uint32_t m_then;
};

void PairQuads(const DrawList::Batch& batch, const DrawList::Batch& before, const DrawList::Slack& unseen,
               const DrawList::Slack& slight, std::vector<Step>& steps) {
    using Change = DrawList::Change;
    const bool isTextured = batch.m_texture != nullptr;
    const auto compare = [&](const Quad& now, const Quad& then) {
        Change corners = Change::NONE;
        for (size_t corner = 0; corner < now.size(); ++corner) {
            const DrawList::Slack::Gap gap = DrawList::Slack::Gap::Between(now[corner], then[corner]);
            if (unseen.GetAllows(gap, isTextured))
                continue;
            if (!slight.GetAllows(gap, isTextured))
                return Change::MARKED;
            corners = Change::SLIGHT;
        }
        return corners;
    };
    // A quad that its colour tints came or went, such as a particle that is born or dies clear: the picture changes
    // as much as its colour differs from clear.
    const auto compareWithNothing = [&](const Quad& quad) {
        if (!batch.m_material->GetIsTintedTexture())
            return Change::MARKED;
        Quad clear = quad;
        for (Vertex& corner : clear)
            corner.m_colour = Pixel();
        return compare(quad, clear);
    };
    // The same thing moved no further than a slight change would.
    const auto isSameThing = [&](const Quad& now, const Quad& then) {
        return std::ranges::all_of(std::views::iota(size_t{0}, now.size()), [&](size_t corner) {
            return glm::compMax(glm::abs(now[corner].m_position - then[corner].m_position)) < slight.m_shift;
        });
    };
    const auto step = [&steps](Step::Kind kind, Change change, size_t one, size_t two) {
        steps.push_back({kind, change, static_cast<uint32_t>(one), static_cast<uint32_t>(two)});
    };
    // The quads are paired in order. One that is not where the other was, while either came or went all but unseen,
    // is taken to have come or gone, so that the things on either side of it are still paired with themselves.
    const std::span<const Quad> now = batch.m_quads;
    const std::span<const Quad> then = before.m_quads;
    for (size_t one = 0, two = 0; one < now.size() || two < then.size();) {
        const bool isPair = one < now.size() && two < then.size();
        // Bit for bit: a vertex that moved by any amount may light another pixel.
        if (isPair && std::memcmp(&now[one], &then[two], sizeof(Quad)) == 0) {
            step(Step::Kind::SAME, Change::NONE, one++, two++);
            continue;
        }
        if (!isPair || !isSameThing(now[one], then[two])) {
            // The next of the other is where this one was, or it came or went all but unseen.
            const bool hasWent =
                two < then.size() &&
                (one == now.size() || (two + 1 < then.size() && isSameThing(now[one], then[two + 1])) ||
                 compareWithNothing(then[two]) != Change::MARKED);
            const bool hasCame =
                !hasWent && one < now.size() &&
                (two == then.size() || (one + 1 < now.size() && isSameThing(now[one + 1], then[two])) ||
                 compareWithNothing(now[one]) != Change::MARKED);
            if (hasWent) {
                step(Step::Kind::WENT, compareWithNothing(then[two]), one, two);
                ++two;
                continue;
            }
            if (hasCame) {
                step(Step::Kind::CAME, compareWithNothing(now[one]), one, two);
                ++one;
                continue;
            }
        }
        step(Step::Kind::PAIRED, compare(now[one], then[two]), one, two);
        ++one, ++two;
    }
}

// Whether the quad of a step is the one before moved as what moved its thing idly has moved since, where the same moved
// both: in place within the unseen slack, and otherwise within the slight slack, as a loop that swells a thing changes
// the measures of its edges' smoothing.
bool GetIsMovedAlong(const DrawList::Batch& batch, const DrawList::Batch& before, size_t thing, const Step& step,
                     const DrawList::Slack& along) {
    const DrawList::IdleMove& now = batch.m_idleMoves[thing];
    if (!now.m_by || (step.m_kind != Step::Kind::SAME && step.m_kind != Step::Kind::PAIRED))
        return false;
    const DrawList::IdleMove& then = before.m_idleMoves[GetThingOf(before, step.m_then)];
    if (then.m_by != now.m_by)
        return false;
    const Affine move = now.m_place * then.m_place.GetInverse();
    const Quad& quad = batch.m_quads[step.m_now];
    Quad moved = before.m_quads[step.m_then];
    return std::ranges::all_of(std::views::iota(size_t{0}, quad.size()), [&](size_t corner) {
        moved[corner].m_position = move.Apply(moved[corner].m_position);
        return along.GetAllows(quad[corner], moved[corner], batch.m_texture != nullptr);
    });
}

} // namespace

DrawList::Change DrawList::GetChangeFrom(const DrawList& earlier, const Slack& unseen, const Slack& slight,
                                         std::vector<Extent>& areas, DrawList* held, Waiting& waiting) const {
    const Extent whole{{}, m_targetSize};
    areas.clear();
    if (held)
        held->Reset(m_targetSize);
    if (m_targetSize != earlier.m_targetSize || m_movesWithTime || earlier.m_movesWithTime) {
        areas.push_back(whole);
        return Change::MARKED;
    }
    // The batches that are alike from the first on, and from the last back, are paired. Those between them, as where
    // a thing that moves comes to lie over another and takes a batch of its own, are drawn anew wherever they lie or
    // lay.
    const auto isAlike = [&earlier, this](size_t one, size_t two) {
        return m_batches[one].m_material == earlier.m_batches[two].m_material &&
               m_batches[one].m_texture == earlier.m_batches[two].m_texture;
    };
    const size_t paired = std::min(m_batchCount, earlier.m_batchCount);
    size_t leading = 0;
    while (leading < paired && isAlike(leading, leading))
        ++leading;
    size_t trailing = 0;
    while (leading + trailing < paired && isAlike(m_batchCount - 1 - trailing, earlier.m_batchCount - 1 - trailing))
        ++trailing;
    const auto getEarlier = [&](size_t index) -> const Batch* {
        if (index < leading)
            return &earlier.m_batches[index];
        return index + trailing >= m_batchCount ? &earlier.m_batches[index + earlier.m_batchCount - m_batchCount]
                                                : nullptr;
    };
    Change change = Change::NONE;
    for (const Batch& gone : std::span(earlier.m_batches).subspan(leading, earlier.m_batchCount - trailing - leading)) {
        for (const Quad& quad : gone.m_quads)
            AddArea(areas, GetBounds(quad));
        change = Change::MARKED;
    }
    // Each batch's steps begin where the one before ends.
    static std::vector<Step> steps;
    static std::vector<size_t> ends;
    steps.clear();
    ends.clear();
    for (size_t index = 0; index < m_batchCount; ++index) {
        if (const Batch* before = getEarlier(index))
            PairQuads(m_batches[index], *before, unseen, slight, steps);
        else {
            for (uint32_t quad = 0; quad < m_batches[index].m_quads.size(); ++quad)
                steps.push_back({Step::Kind::CAME, Change::MARKED, quad, 0});
        }
        ends.push_back(steps.size());
    }
    // What changed of batches that went is drawn, whatever else waits.
    Change due = change;
    for (const Step& step : steps)
        change = std::max(change, step.m_change);

    // Of each batch's things, which each step is of: one that went, of the thing of the quad after it. And each thing's
    // change, and whether each of its quads is the one before moved as what alone moved it idly has moved since, the
    // things of each batch after those of the one before.
    static std::vector<uint32_t> thingOf;
    struct ThingChange {
        Change m_change = Change::NONE;
        bool m_isMovedAlong = true;
    };
    static std::vector<ThingChange> things;
    static std::vector<size_t> thingsFrom;
    thingOf.clear();
    things.clear();
    thingsFrom.clear();
    Slack along = slight;
    along.m_shift = unseen.m_shift;
    // Slight changes alone that wait are all held alike.
    const bool isThingByThing = held && (change == Change::MARKED || (change == Change::SLIGHT && !waiting.m_isSlight));
    for (size_t index = 0, first = 0; isThingByThing && index < m_batchCount; first = ends[index++]) {
        const Batch& batch = m_batches[index];
        const Batch* before = getEarlier(index);
        thingsFrom.push_back(things.size());
        things.resize(things.size() + batch.m_starts.size());
        const std::span<ThingChange> batchThings = std::span(things).subspan(thingsFrom.back());
        for (size_t thing = 0; const Step& step : std::span(steps).subspan(first, ends[index] - first)) {
            while (thing + 1 < batch.m_starts.size() && batch.m_starts[thing + 1] <= step.m_now)
                ++thing;
            thingOf.push_back(static_cast<uint32_t>(thing));
            ThingChange& thingChange = batchThings[thing];
            thingChange.m_change = std::max(thingChange.m_change, step.m_change);
            thingChange.m_isMovedAlong = thingChange.m_isMovedAlong && waiting.m_isIdle && before &&
                                         GetIsMovedAlong(batch, *before, thing, step, along);
        }
    }
    // Slight changes that are drawn bring what the idle loops alone changed with them, so that the two share a frame.
    if (!waiting.m_isSlight &&
        std::ranges::any_of(things, [](const ThingChange& thing) { return thing.m_change == Change::SLIGHT; }))
        waiting.m_isIdle = false;
    const auto isDue = [&](size_t index, size_t thing) {
        const auto& [thingChange, isMoved] = things[thingsFrom[index] + thing];
        return thingChange == Change::SLIGHT ? !waiting.m_isSlight
                                             : thingChange == Change::MARKED && !(isMoved && waiting.m_isIdle);
    };
    for (size_t index = 0; index < thingsFrom.size(); ++index) {
        for (size_t thing = 0; thing < m_batches[index].m_starts.size(); ++thing)
            due = isDue(index, thing) ? std::max(due, things[thingsFrom[index] + thing].m_change) : due;
    }
    // Without a list to hold them in, every change is drawn.
    if (!held)
        due = change;
    const bool isHeld = held && due != Change::NONE;
    // What changed unseen makes no boxes of its own, and changes that wait are not drawn: a picture that is still, or
    // only breathes, is told from the steps alone, unless all that changed lies outside the target.
    const bool isWaiting = held && change != Change::NONE && due == Change::NONE;
    // A box that reaches into the target still does once it is joined with others.
    const auto getIsShown = [&] {
        const auto isIn = [&whole](const Quad& quad) {
            const Extent shown = GetBounds(quad).Intersect(whole);
            return shown.m_min.x < shown.m_max.x && shown.m_min.y < shown.m_max.y;
        };
        for (size_t index = 0, first = 0; index < m_batchCount; first = ends[index++]) {
            // Every batch is paired, or the change would be marked.
            const Batch& before = *getEarlier(index);
            for (const Step& step : std::span(steps).subspan(first, ends[index] - first)) {
                if ((step.m_kind == Step::Kind::PAIRED || step.m_kind == Step::Kind::CAME) &&
                    isIn(m_batches[index].m_quads[step.m_now]))
                    return true;
                if ((step.m_kind == Step::Kind::PAIRED || step.m_kind == Step::Kind::WENT) &&
                    isIn(before.m_quads[step.m_then]))
                    return true;
            }
        }
        return false;
    };
    if (change == Change::NONE || (isWaiting && getIsShown())) {
        areas.clear();
        return isWaiting ? Change::SLIGHT : change;
    }

    for (size_t index = 0, first = 0; index < m_batchCount; first = ends[index++]) {
        const Batch& batch = m_batches[index];
        // Unless it is paired, its steps are only of quads that came.
        const Batch& before = getEarlier(index) ? *getEarlier(index) : batch;
        const std::span<const Step> batchSteps = std::span(steps).subspan(first, ends[index] - first);
        for (size_t at = 0; at < batchSteps.size(); ++at) {
            const Step& step = batchSteps[at];
            if (step.m_kind == Step::Kind::SAME || (isHeld && !isDue(index, thingOf[first + at])))
                continue;
            if (step.m_kind != Step::Kind::WENT)
                AddArea(areas, GetBounds(batch.m_quads[step.m_now]));
            if (step.m_kind != Step::Kind::CAME)
                AddArea(areas, GetBounds(before.m_quads[step.m_then]));
        }
        if (!isHeld)
            continue;
        // As it was before, but for the things whose changes are due, and each thing with what moved it idly where it
        // was when its quads were as they are.
        Batch& out = held->AddBatch(*batch.m_material, batch.m_texture);
        held->m_thingCount += batch.m_starts.size();
        const auto keep = [&out, &whole](const Quad& quad) {
            out.m_quads.push_back(quad);
            out.m_extents.back() = Join(out.m_extents.back(), GetBounds(quad)).Intersect(whole);
        };
        for (size_t at = 0;; ++at) {
            // Each thing begins at its first step, and one that has none where the next begins.
            const size_t thing = at < batchSteps.size() ? thingOf[first + at] : batch.m_starts.size() - 1;
            while (out.m_starts.size() <= thing) {
                out.m_extents.push_back(batch.m_extents[out.m_starts.size()]);
                out.m_idleMoves.push_back(batch.m_idleMoves[out.m_starts.size()]);
                out.m_starts.push_back(static_cast<uint32_t>(out.m_quads.size()));
            }
            if (at == batchSteps.size())
                break;
            const auto& [kind, stepChange, one, two] = batchSteps[at];
            const bool isNew = isDue(index, thing);
            if (kind == Step::Kind::SAME || (isNew && kind != Step::Kind::WENT))
                out.m_quads.push_back(batch.m_quads[one]);
            else if (!isNew && kind != Step::Kind::CAME)
                keep(before.m_quads[two]);
            // A thing kept partly as it was and partly as it is lies on nothing that moves idly.
            if (IdleMove& move = out.m_idleMoves.back(); !isNew && move.m_by)
                move = kind == Step::Kind::PAIRED || kind == Step::Kind::SAME
                           ? before.m_idleMoves[GetThingOf(before, two)]
                           : IdleMove();
        }
    }
    std::erase_if(areas, [&whole](Extent& area) {
        area = area.Intersect(whole);
        return !(area.m_min.x < area.m_max.x && area.m_min.y < area.m_max.y);
    });
    SeparateAreas(areas, m_targetSize);
    if (!areas.empty()) {
        if (isWaiting)
            areas.clear();
        return isWaiting ? Change::SLIGHT : due;
    }
    if (held)
        held->Reset(m_targetSize);
    return Change::NONE;
}

// Each box is grown to whole pixels and a pixel to spare on each side. Two become one where that costs no more than
// drawing both; otherwise the later of two that overlap keeps only what the earlier leaves of it, so that each pixel is
// drawn in only one of them, and a change far from another does not draw all that lies between them.
void DrawList::SeparateAreas(std::vector<Extent>& areas, glm::vec2 targetSize) {
    constexpr size_t MOST_PIECES = 64;
    for (Extent& area : areas)
        area = Extent{glm::floor(area.m_min) - 1.0f, glm::ceil(area.m_max) + 1.0f}.Intersect({{}, targetSize});
    for (bool isJoined = true; isJoined;) {
        isJoined = false;
        for (size_t one = 0; one < areas.size() && !isJoined; ++one) {
            for (size_t two = one + 1; two < areas.size() && !isJoined; ++two) {
                const Extent joined = Join(areas[one], areas[two]);
                if (GetSize(joined) > GetSize(areas[one]) + GetSize(areas[two]) + BOX_COST)
                    continue;
                areas[one] = joined;
                areas.erase(areas.begin() + static_cast<ptrdiff_t>(two));
                isJoined = true;
            }
        }
    }
    // The bands of a box that lie outside another: below it, above it, and to each side of it between those.
    const auto cut = [](const Extent& piece, const Extent& hole, std::vector<Extent>& into) {
        const float low = std::max(piece.m_min.y, hole.m_min.y);
        const float high = std::min(piece.m_max.y, hole.m_max.y);
        const Extent bands[] = {{piece.m_min, {piece.m_max.x, low}},
                                {{piece.m_min.x, high}, piece.m_max},
                                {{piece.m_min.x, low}, {hole.m_min.x, high}},
                                {{hole.m_max.x, low}, {piece.m_max.x, high}}};
        for (const Extent& band : bands) {
            if (band.m_min.x < band.m_max.x && band.m_min.y < band.m_max.y)
                into.push_back(band);
        }
    };
    std::vector<Extent> pieces;
    std::vector<Extent> cutPieces;
    for (size_t index = 1; index < areas.size();) {
        pieces.assign(1, areas[index]);
        for (size_t earlier = 0; earlier < index; ++earlier) {
            cutPieces.clear();
            for (const Extent& piece : pieces) {
                if (piece.GetOverlaps(areas[earlier]))
                    cut(piece, areas[earlier], cutPieces);
                else
                    cutPieces.push_back(piece);
            }
            std::swap(pieces, cutPieces);
        }
        if (areas.size() + pieces.size() > MOST_PIECES) {
            // Too finely cut to be worth it: all of them as one.
            const Extent all = std::accumulate(areas.begin(), areas.end(), areas.front(), Join);
            areas.assign(1, all);
            return;
        }
        const auto place = areas.erase(areas.begin() + static_cast<ptrdiff_t>(index));
        areas.insert(place, pieces.begin(), pieces.end());
        index += pieces.size();
    }
}

void DrawList::AddArea(std::vector<Extent>& areas, const Extent& area) {
    constexpr size_t MOST_AREAS = 32;
    // Into the box that it grows least, when that costs no more than a box of its own or there are enough boxes.
    auto best = areas.end();
    float bestGrowth = 0;
    for (auto other = areas.begin(); other != areas.end(); ++other) {
        const float growth = GetSize(Join(*other, area)) - GetSize(*other);
        if (best == areas.end() || growth < bestGrowth)
            std::tie(best, bestGrowth) = std::tuple(other, growth);
    }
    if (best != areas.end() && (bestGrowth <= GetSize(area) + BOX_COST || areas.size() == MOST_AREAS))
        *best = Join(*best, area);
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
    Extent& bounds = m_batchBounds[static_cast<size_t>(m_current - m_batches.data())];
    bounds = m_current->m_extents.empty() ? extent : Join(bounds, extent);
    m_current->m_extents.push_back(extent);
    m_current->m_starts.push_back(static_cast<uint32_t>(m_current->m_quads.size()));
    m_current->m_idleMoves.push_back(m_idleMove);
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
        // Nothing of a batch lies under a thing that misses the box round it.
        if (i == lowest ||
            (isUnder(m_batchBounds[i]) && std::any_of(batch.m_extents.rbegin(), batch.m_extents.rend(), isUnder)))
            break;
    }
    return found ? *found : AddBatch(material, texture);
}

DrawList::Batch& DrawList::AddBatch(const Material& material, Texture* texture) {
    if (m_batchCount == m_batches.size()) {
        m_batches.emplace_back();
        m_batchBounds.emplace_back();
    }
    Batch& batch = m_batches[m_batchCount++];
    batch.m_material = &material;
    batch.m_texture = texture;
    batch.m_quads.clear();
    batch.m_extents.clear();
    batch.m_starts.clear();
    batch.m_idleMoves.clear();
    return batch;
}

void DrawList::Add(const Quad& quad) {
    if (!m_clip ||
        std::ranges::all_of(quad, [&](const Vertex& corner) { return m_clip->GetContains(corner.m_position); }))
        m_current->m_quads.push_back(quad);
    else
        AddClipped(quad);
}

void DrawList::Add(std::span<const Quad> quads) {
    if (quads.empty())
        return;
    if (m_clip) {
        for (const Quad& quad : quads)
            Add(quad);
    } else {
        m_current->m_quads.insert(m_current->m_quads.end(), quads.begin(), quads.end());
    }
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
