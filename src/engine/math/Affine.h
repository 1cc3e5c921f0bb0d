// A 2D transform: where the two axes and the origin end up.
#pragma once

#include "engine/math/Rect.h"

namespace glyph {

struct Affine {
    bool operator==(const Affine&) const = default;

    // Scales, then turns anticlockwise, then moves.
    static Affine From(Vec2 position, float rotation, Vec2 scale);

    Vec2 ApplyToVector(Vec2 vector) const { return m_x * vector.x + m_y * vector.y; }
    Vec2 Apply(Vec2 point) const { return ApplyToVector(point) + m_origin; }
    // The upright bounds of the transformed rectangle.
    Rect Apply(const Rect& rect) const;

    // The inner transform applies first.
    Affine operator*(const Affine& inner) const {
        return {ApplyToVector(inner.m_x), ApplyToVector(inner.m_y), Apply(inner.m_origin)};
    }

    // A transform that flattens the plane has no inverse; this then maps everything to zero.
    Affine GetInverse() const;
    float GetDeterminant() const { return m_x.x * m_y.y - m_x.y * m_y.x; }
    float GetRotation() const;
    // A mirrored transform has a negative y.
    Vec2 GetScale() const;

    Vec2 m_x{1, 0};
    Vec2 m_y{0, 1};
    Vec2 m_origin{0};
};

} // namespace glyph
