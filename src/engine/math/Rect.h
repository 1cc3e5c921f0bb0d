// Upright rectangles, and the space around or inside them.
#pragma once

#include "engine/math/Vec.h"

#include <string_view>

namespace glyph {

struct Insets {
    // "all", "vertical horizontal" or "top right bottom left".
    static Insets Parse(std::string_view text);

    Vec2 GetMin() const { return {m_left, m_bottom}; }
    Vec2 GetMax() const { return {m_right, m_top}; }
    Vec2 GetTotal() const { return GetMin() + GetMax(); }
    bool operator==(const Insets&) const = default;

    float m_top = 0;
    float m_right = 0;
    float m_bottom = 0;
    float m_left = 0;
};

struct Rect {
    static Rect FromCorners(Vec2 min, Vec2 max) { return {min, max - min}; }
    static Rect FromCentre(Vec2 centre, Vec2 size) { return {centre - size / 2.0f, size}; }
    // "x y width height".
    static Rect Parse(std::string_view text);

    Vec2 GetMax() const { return m_min + m_size; }
    Vec2 GetCentre() const { return GetPoint(Vec2(0.5f)); }
    // (0, 0) is the bottom left corner and (1, 1) the top right.
    Vec2 GetPoint(Vec2 share) const { return m_min + m_size * share; }
    bool GetIsEmpty() const { return m_size.x <= 0 || m_size.y <= 0; }

    bool Contains(Vec2 point) const { return glm::clamp(point, m_min, glm::max(m_min, GetMax())) == point; }
    Rect Inset(const Insets& insets) const { return {m_min + insets.GetMin(), m_size - insets.GetTotal()}; }
    Rect Grow(Vec2 onEachSide) const { return {m_min - onEachSide, m_size + 2.0f * onEachSide}; }
    Rect Intersect(const Rect& other) const {
        return FromCorners(glm::max(m_min, other.m_min), glm::min(GetMax(), other.GetMax()));
    }
    bool operator==(const Rect&) const = default;

    Vec2 m_min{0};
    Vec2 m_size{0};
};

} // namespace glyph
