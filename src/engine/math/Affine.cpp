/*
 * Builds affine transforms from position, turn and scale, inverts them and reads the parts back,
 * with angles in degrees.
 */
#include "engine/math/Affine.h"

#include <glm/trigonometric.hpp>

namespace glyph {

Affine Affine::From(Vec2 position, float rotation, Vec2 scale) {
    if (rotation == 0)
        return {{scale.x, 0}, {0, scale.y}, position};
    const Vec2 axis(std::cos(glm::radians(rotation)), std::sin(glm::radians(rotation)));
    return {axis * scale.x, Vec2(-axis.y, axis.x) * scale.y, position};
}

Rect Affine::Apply(const Rect& rect) const {
    // Each side is the sum of what both axes reach: a 4 by 2 rectangle turned by 90 degrees gives
    // 2 by 4.
    const Vec2 size = glm::abs(m_x * rect.m_size.x) + glm::abs(m_y * rect.m_size.y);
    return {Apply(rect.GetCentre()) - size / 2.0f, size};
}

Affine Affine::GetInverse() const {
    const float determinant = GetDeterminant();
    // Also turns away infinite, NaN and subnormal determinants, which would spoil the division.
    if (!std::isnormal(determinant))
        return {Vec2(0), Vec2(0), Vec2(0)};
    Affine inverse{Vec2(m_y.y, -m_x.y) / determinant, Vec2(-m_y.x, m_x.x) / determinant};
    inverse.m_origin = -inverse.ApplyToVector(m_origin);
    return inverse;
}

float Affine::GetRotation() const {
    return glm::degrees(std::atan2(m_x.y, m_x.x));
}

Vec2 Affine::GetScale() const {
    // Lengths lose their sign, so a mirrored x comes back as a negative y with a turn of 180
    // degrees.
    return {glm::length(m_x), std::copysign(glm::length(m_y), GetDeterminant())};
}

} // namespace glyph
