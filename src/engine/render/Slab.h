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

    // At most half the shorter side, so a large one makes a pill.
    void SetRadius(float radius) { m_radius = radius; }
    // The lip lies within the rectangle, along its bottom.
    float GetLip() const { return m_lip; }
    void SetLip(float height) { m_lip = height; }
    // None for GetLipColour of the face.
    void SetLipColour(std::optional<Colour> colour) { m_lipColour = colour; }
    // The outline lies outside the rectangle.
    void SetOutline(float width) { m_outline = width; }
    void SetOutlineColour(const Colour& colour) { m_outlineColour = colour; }
    // From 0 to 1 the face goes down onto the lip, and the node's children are drawn lower with it.
    float GetSink() const { return m_sink; }
    void SetSink(float sink) { m_sink = sink; }

    void Declare(Wishes& wishes, DrawState& children) const override;
    void Paint(const Painter& painter) const override;

private:
    float GetDrop() const { return m_lip * std::min(m_sink, 1.0f); }

    float m_radius = 0;
    float m_lip = 0;
    float m_sink = 0;
    std::optional<Colour> m_lipColour;
    // Makes the face a gradient, from its colour at the top.
    std::optional<Colour> m_bottomColour;
    // How far the shadow falls below the slab.
    float m_shadow = 0;
    // The width of its soft edge, by default twice its fall. With no fall, it is a glow all round.
    std::optional<float> m_shadowBlur;
    Colour m_shadowColour{0.05f, 0.03f, 0.16f, 0.35f};
    float m_outline = 0;
    float m_outlineGap = 0;
    Colour m_outlineColour;
};

} // namespace glyph
