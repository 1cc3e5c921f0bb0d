// A rounded slab: a face on a darker lip, with a soft shadow and an outline if it wants them. It is worked out in the
// shader, so its edge is smooth at any size. With no lip it is any panel, pill, disc or bar.
#pragma once

#include "engine/render/Graphic.h"

namespace glyph {

// The theme's lip for a colour that has one ("sun-lip" for "sun"), or else a darker shade.
Colour GetLipColour(const Colour& face);

class Slab : public Graphic {
public:
    static void Describe(ComponentTable<Slab>& table);

    // From 0 to 1 the face goes down onto the lip, and the node's children are drawn lower with it.
    void SetSink(float sink) { m_sink = sink; }

    void Declare(Wishes& wishes, DrawState& children) const override;
    void Paint(const Painter& painter) const override;

protected:
    bool AddPaintKey(PaintKey& key) const override;

private:
    float GetDrop() const { return m_lip * std::min(m_sink, 1.0f); }

    // At most half the shorter side, so a large one makes a pill.
    float m_radius = 0;
    // The lip lies within the rectangle, along its bottom.
    float m_lip = 0;
    float m_sink = 0;
    // None for GetLipColour of the face.
    std::optional<Colour> m_lipColour;
    // Makes the face a gradient, from its colour at the top.
    std::optional<Colour> m_bottomColour;
    // How far the shadow falls below the slab.
    float m_shadow = 0;
    // The width of its soft edge, by default twice its fall. With no fall, it is a glow all round.
    std::optional<float> m_shadowBlur;
    Colour m_shadowColour{0.05f, 0.03f, 0.16f, 0.35f};
    // The outline lies outside the rectangle.
    float m_outline = 0;
    float m_outlineGap = 0;
    Colour m_outlineColour;
};

} // namespace glyph
