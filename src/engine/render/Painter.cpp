#include "engine/render/Painter.h"

namespace glyph {

bool Painter::Begin(const Material& material, Texture* texture, const Rect& bounds) const {
    const Rect pixels = m_transform.Apply(bounds);
    return m_transform.GetDeterminant() != 0 &&
           m_list.Begin(material, texture, {pixels.m_min, pixels.GetMax()}, m_clip);
}

Pixel Painter::Pack(const Colour& colour) const {
    const Vec4 channels = glm::clamp(colour.ToVec4(), 0.0f, 1.0f);
    return Vec4(channels.r, channels.g, channels.b, 1) * (channels.a * m_opacity * 255) + 0.5f;
}

} // namespace glyph
