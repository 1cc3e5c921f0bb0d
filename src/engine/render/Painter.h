// What a graphic draws with: it takes quads in the node's own space, and gives them to a draw list in pixels.
#pragma once

#include "engine/math/Affine.h"
#include "engine/math/Colour.h"
#include "engine/render/DrawList.h"
#include "engine/render/KeptPaint.h"

namespace glyph {

class Painter {
public:
    Painter(DrawList& list, const Affine& view, const Affine& nodeToWorld, float opacity, const Extent* clip,
            float muting = 0)
        : m_list(list), m_view(view), m_transform(view * nodeToWorld), m_opacity(opacity), m_muting(muting),
          m_clip(clip) {}

    // The same painter for quads that are given in world space.
    Painter InWorldSpace() const {
        Painter painter(m_list, m_view, {}, m_opacity, m_clip, m_muting);
        painter.m_kept = m_kept;
        return painter;
    }
    // The same painter, which also records all that it gives the list.
    Painter Keeping(KeptPaint& kept) const {
        Painter painter = *this;
        painter.m_kept = &kept;
        return painter;
    }
    // All that the quads it gives the list are worked out from, besides what it is given.
    void AddTo(PaintKey& key) const;
    // What a painter with the same key recorded.
    void Give(const KeptPaint& kept) const { kept.GiveTo(m_list, m_clip); }

    // Starts a thing that shows only within the bounds. When this is false it is out of sight: add no quads.
    bool Begin(const Material& material, Texture* texture, const Rect& bounds) const;
    // For a thing that will cover the whole target with opaque colour wherever it lies within the area: whatever the
    // list holds so far cannot be seen, and is dropped. False when the area falls short of the target.
    bool HideWhatIsUnder(const Rect& area) const;

    void Add(Quad quad) const;
    void Add(const Rect& area, const Rect& uv, const Vertex& ink) const { Add(MakeQuad(area, uv, ink)); }
    // Every corner has the ink's colours and values.
    static Quad MakeQuad(const Rect& area, const Rect& uv, const Vertex& ink);

    // The colour as a vertex carries it: muted and faded as the node is, and multiplied by its alpha. A texture's own
    // colours are not muted, only the tint they are drawn with.
    Pixel Pack(const Colour& colour) const;

    float GetOpacity() const { return m_opacity; }
    float GetMuting() const { return m_muting; }
    Vec2 GetPixelsPerUnit() const { return {glm::length(m_transform.m_x), glm::length(m_transform.m_y)}; }

private:
    DrawList& m_list;
    const Affine& m_view;
    Affine m_transform;
    float m_opacity;
    float m_muting;
    const Extent* m_clip;
    KeptPaint* m_kept = nullptr;
};

inline Quad Painter::MakeQuad(const Rect& area, const Rect& uv, const Vertex& ink) {
    Quad quad{ink, ink, ink, ink};
    for (size_t i = 0; i < quad.size(); ++i) {
        const Vec2 corner(i == 1 || i == 2, i >= 2);
        quad[i].m_position = area.GetPoint(corner);
        quad[i].m_uv = uv.GetPoint(corner);
    }
    return quad;
}

inline void Painter::Add(Quad quad) const {
    for (Vertex& corner : quad)
        corner.m_position = m_transform.Apply(corner.m_position);
    if (m_kept)
        m_kept->Add(quad);
    m_list.Add(quad);
}

} // namespace glyph
