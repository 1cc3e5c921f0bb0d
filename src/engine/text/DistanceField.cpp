/*
 * Turns a shape's edges into a grid of bytes that tell the distance to its outline. Make sizes the
 * grid, has Approach lower squared distances edge by edge, and then takes the sign from the
 * winding number at each texel's centre.
 */
#include "engine/text/DistanceField.h"

namespace glyph {
namespace {

using Edge = DistanceField::Edge;

// How far beside an edge to look for the shape, in texels.
constexpr float PROBE = 0.05f;

struct Crossing {
    float m_x;
    int m_winding;
};

std::vector<Crossing> FindCrossings(std::span<const Edge> edges, float y) {
    std::vector<Crossing> crossings;
    for (const auto& [from, to] : edges) {
        // Counting an end on the line as below it makes two edges that meet there cross once and
        // not twice. Level edges never pass, so the division is never by zero.
        if ((from.y <= y) != (to.y <= y))
            crossings.push_back({Lerp(from.x, to.x, (y - from.y) / (to.y - from.y)), to.y > from.y ? 1 : -1});
    }
    return crossings;
}

// Sums the crossings to the right of x. Two overlapping loops of the same direction give 2, which
// is inside just like 1.
bool GetIsInside(std::span<const Crossing> crossings, float x) {
    int winding = 0;
    for (const Crossing& crossing : crossings)
        winding += crossing.m_x > x ? crossing.m_winding : 0;
    return winding != 0;
}

// Where loops overlap, an edge with the shape on both sides of it is no edge.
bool GetIsBuried(const Edge& edge, std::span<const Edge> edges) {
    // Needs an edge with some length; Make skips the others first.
    const Vec2 along = glm::normalize(edge.m_to - edge.m_from);
    return std::ranges::all_of(std::array{PROBE, -PROBE}, [&](float side) {
        const Vec2 point = (edge.m_from + edge.m_to) / 2.0f + Vec2(-along.y, along.x) * side;
        return GetIsInside(FindCrossings(edges, point.y), point.x);
    });
}

// Lowers the squared distance of every texel within reach of the edge.
void Approach(const Edge& edge, float reach, const DistanceField& field, std::vector<float>& squares) {
    // Moved by half a texel, so that whole x and y stand for texel centres.
    const Vec2 from = edge.m_from - Vec2(field.m_corner) - 0.5f;
    const Vec2 span = edge.m_to - edge.m_from;
    // A dot product with this gives the position along the edge, 0 at its start and 1 at its end;
    // clamping it makes the ends the nearest points beyond them.
    const Vec2 projector = span / glm::dot(span, span);
    const glm::ivec2 first = glm::max(glm::ivec2(glm::min(from, from + span) - reach), 0);
    const glm::ivec2 last = glm::min(glm::ivec2(glm::max(from, from + span) + reach), field.m_size - 1);
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            const Vec2 offset = Vec2(x, y) - from;
            const Vec2 gap = offset - span * Clamp01(glm::dot(offset, projector));
            float& square = squares[y * field.m_size.x + x];
            square = std::min(square, glm::dot(gap, gap));
        }
    }
}

} // namespace

DistanceField DistanceField::Make(std::span<const Edge> edges, float reach) {
    // Looking at the ends alone is enough, because in closed loops every start is also the end of
    // another edge.
    Vec2 min = edges.empty() ? Vec2(0) : edges.front().m_from;
    Vec2 max = min;
    for (const Edge& edge : edges) {
        min = glm::min(min, edge.m_to);
        max = glm::max(max, edge.m_to);
    }
    DistanceField field{glm::floor(min - reach)};
    field.m_size = glm::ivec2(glm::ceil(max + reach)) - field.m_corner;

    // Starting at the reach means that texels no edge comes near end up at exactly 0 or 255.
    std::vector<float> squares(field.m_size.x * field.m_size.y, reach * reach);
    for (const Edge& edge : edges) {
        if (edge.m_from != edge.m_to && !GetIsBuried(edge, edges))
            Approach(edge, reach, field, squares);
    }
    for (int y = 0; y < field.m_size.y; ++y) {
        const std::vector<Crossing> crossings = FindCrossings(edges, field.m_corner.y + y + 0.5f);
        for (int x = 0; x < field.m_size.x; ++x) {
            const float side = GetIsInside(crossings, field.m_corner.x + x + 0.5f) ? 1 : -1;
            // The number of texels made so far is the index of this one, as both arrays run row by
            // row.
            const float depth = side * std::sqrt(squares[field.m_texels.size()]) / reach;
            // Depth -1 gives 0.5 and so 0, depth 0 gives 128, and depth 1 gives 256.5, which has
            // to be capped to fit a byte.
            field.m_texels.push_back(static_cast<uint8_t>(std::min(128.5f + 128 * depth, 255.0f)));
        }
    }
    return field;
}

} // namespace glyph
