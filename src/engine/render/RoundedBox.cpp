/*
 * Turns a box into quads for the slab shader, with sizes and positions in pixels from the box's
 * centre.
 */
#include "engine/render/RoundedBox.h"

#include "engine/render/Material.h"

namespace glyph {

const Material& RoundedBox::GetMaterial() {
    static const Material& SLAB = *Material::GetShared("slab");
    return SLAB;
}

void RoundedBox::Paint(const Painter& painter, const Rect& hidden) const {
    const Vec2 scale = painter.GetPixelsPerUnit();
    const float softness = std::max(m_blur * scale.y, 1.0f);
    const Vec2 half = m_area.m_size * scale / 2.0f;
    // The lip shortens the face: 40 pixels of height with a lip of 8 allow a radius of 16 at most.
    const float radius = std::min({m_radius * std::min(scale.x, scale.y), half.x, half.y - m_lip * scale.y / 2});
    const Vertex ink{.m_local = Vec2(m_rim, m_lip) * scale.y,
                     .m_colour = painter.Pack(m_top),
                     .m_colourTwo = painter.Pack(m_rimColour),
                     .m_values = {half, std::max(radius, 0.0f), 1 / softness}};
    const auto makeQuad = [&](const Rect& area) {
        return Painter::MakeQuad(area, {(area.m_min - m_area.GetCentre()) * scale, area.m_size * scale}, ink);
    };

    // Room for the soft edge: with no blur, softness is 1 and each side grows by one pixel.
    Quad outer = makeQuad(m_area.Grow((softness + 1) / 2 / scale));
    if (m_bottom)
        outer[0].m_colour = outer[1].m_colour = painter.Pack(*m_bottom);
    if (hidden.GetIsEmpty())
        return painter.Add(outer);
    const Quad inner = makeQuad(hidden);
    // Four quads frame the hidden part, each joining an outer side to the inner one, with the last
    // corner wrapping to the first.
    for (size_t i = 0; i < outer.size(); ++i)
        painter.Add({outer[i], outer[(i + 1) % 4], inner[(i + 1) % 4], inner[i]});
}

} // namespace glyph
