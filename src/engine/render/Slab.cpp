#include "engine/render/Slab.h"

#include "engine/render/KeptPaint.h"
#include "engine/render/RoundedBox.h"
#include "engine/scene/ComponentTable.h"

namespace glyph {
namespace {

// What is this far inside a box, as a share of its radius, is clear of its rounded corners.
constexpr float CORNER_INSET = 0.3f;

} // namespace

Colour GetLipColour(const Colour& face) {
    static const auto PAIRS = [] {
        std::vector<std::pair<Colour, Colour>> pairs;
        for (const auto& [name, colour] : Colour::GetTheme()) {
            if (const auto lip = Colour::GetTheme().find(name + "-lip"); lip != Colour::GetTheme().end())
                pairs.emplace_back(colour, lip->second);
        }
        return pairs;
    }();
    const auto pair = std::ranges::find(PAIRS, face.WithAlpha(1), &std::pair<Colour, Colour>::first);
    if (pair != PAIRS.end())
        return pair->second.WithAlpha(face.a);
    // Weak channels fall the most, which keeps the shade as rich as the face.
    const auto shade = [](float channel) { return channel * Lerp(0.62f, 0.82f, channel); };
    return {shade(face.r), shade(face.g), shade(face.b), face.a};
}

REGISTER_COMPONENT(Slab);

void Slab::Describe(ComponentTable<Slab>& table) {
    table.Inherit<Graphic>()
        .Field("radius", &Slab::m_radius)
        .Field("lip", &Slab::m_lip)
        .Field<Colour>("lipColour", [](Slab& slab, const Colour& colour) { slab.m_lipColour = colour; })
        .Field<Colour>("bottomColour", [](Slab& slab, const Colour& colour) { slab.m_bottomColour = colour; })
        .Field("sink", &Slab::m_sink)
        .Field("shadow", &Slab::m_shadow)
        .Field<float>("shadowBlur", [](Slab& slab, float blur) { slab.m_shadowBlur = blur; })
        .Field("shadowColour", &Slab::m_shadowColour)
        .Field("outline", &Slab::m_outline)
        .Field("outlineGap", &Slab::m_outlineGap)
        .Field("outlineColour", &Slab::m_outlineColour);
}

void Slab::Declare(Wishes& wishes, DrawState& children) const {
    Graphic::Declare(wishes, children);
    if (m_sink != 0)
        children.m_shift += GetNode().GetWorldTransform().ApplyToVector({0, -GetDrop()});
}

bool Slab::AddPaintKey(PaintKey& key) const {
    key.Add(m_radius).Add(m_lip).Add(m_sink).Add(m_lipColour).Add(m_bottomColour).Add(m_shadow).Add(m_shadowBlur);
    key.Add(m_shadowColour).Add(m_outline).Add(m_outlineGap).Add(m_outlineColour);
    return true;
}

void Slab::Paint(const Painter& painter) const {
    const Rect area = GetNode().GetRect().Inset({.m_top = GetDrop()});
    const float fall = m_shadow * (1 - Clamp01(m_sink) / 2);
    const float blur = m_shadowBlur.value_or(2 * fall);
    const float ring = m_outline > 0 ? m_outline + m_outlineGap : 0;
    const Rect bounds = area.Grow(Vec2(std::max(ring, blur / 2))).Inset({.m_bottom = -fall});
    const Colour& face = GetColour();
    if (area.GetIsEmpty() || (face.a <= 0 && !m_bottomColour && ring <= 0 && !m_shadowBlur))
        return;
    const float radius = std::min({m_radius, area.m_size.x / 2, area.m_size.y / 2});
    const Rect core = area.Grow(-(radius * CORNER_INSET + 2.0f / painter.GetPixelsPerUnit()));
    // A face of one colour or a gradient, wholly opaque in its core, as a screen's backdrop is: the shader gives its
    // vertices' alpha there, so whatever lies under a core that fills the target is gone from the picture.
    const bool isOpaqueFace =
        !GetMaterial() && !GetIsAdditive() && m_lip <= 0 && face.a >= 1 && m_bottomColour.value_or(face).a >= 1;
    if (isOpaqueFace)
        painter.HideWhatIsUnder(core);
    if (!painter.Begin(GetMaterialOr(RoundedBox::GetMaterial()), nullptr, bounds))
        return;
    if (fall > 0 || blur > 0) {
        const Rect below{area.m_min - Vec2(0, fall), area.m_size};
        const bool isOpaque = face.a * m_bottomColour.value_or(face).a * painter.GetOpacity() >= 1;
        // The shadow of a fall is the face's own, and fades with it. A glow stands alone.
        const Colour shade = m_shadowColour.WithAlpha(m_shadowColour.a * (fall > 0 ? face.a : 1));
        RoundedBox{below, radius + blur / 4, shade, {}, shade, 0, 0, blur}.Paint(
            painter, isOpaque ? core.Intersect(below) : Rect());
    }
    if (face.a > 0 || m_bottomColour) {
        const float lip = m_lip - GetDrop();
        const Colour lipColour = m_lipColour ? m_lipColour->WithAlpha(m_lipColour->a * face.a)
                                 : lip > 0   ? GetLipColour(face)
                                             : face;
        RoundedBox{area, radius, face, m_bottomColour, lipColour, 0, lip}.Paint(painter);
    }
    if (ring > 0) {
        // It laps the face by half a pixel, so that no hairline of the ground shows between them.
        const float rim = m_outline + (m_outlineGap == 0 && face.a > 0 ? 0.5f / painter.GetPixelsPerUnit().y : 0);
        RoundedBox{area.Grow(Vec2(ring)), radius + ring, Colour().WithAlpha(0), {}, m_outlineColour, rim}.Paint(
            painter, core.Grow(Vec2(std::min(m_outlineGap, 0.0f))));
    }
}

} // namespace glyph
