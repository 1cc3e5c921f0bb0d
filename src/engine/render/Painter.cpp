#include "engine/render/Painter.h"

#include "engine/render/Texture.h"

namespace glyph {
namespace {

// A muted colour is the theme's "muted", which is what white turns to, at the colour's own luma. Luma, not luminance,
// keeps the contrast of ink on a face close to what it was.
glm::vec3 Mute(glm::vec3 colour, float muting) {
    constexpr glm::vec3 LUMA{0.299f, 0.587f, 0.114f};
    static const glm::vec3 WHITE = [] {
        const auto muted = Colour::GetTheme().find("muted");
        return muted != Colour::GetTheme().end() ? glm::vec3(muted->second.ToVec4()) : glm::vec3(1);
    }();
    return glm::mix(colour, WHITE * glm::dot(colour, LUMA), muting);
}

} // namespace

bool Painter::Begin(const Material& material, Texture* texture, const Rect& bounds) const {
    // Out of sight now, it may be in sight in the next frame.
    if (texture)
        texture->SetIsListed();
    const Rect pixels = m_transform.Apply(bounds);
    const Extent extent{pixels.m_min, pixels.GetMax()};
    const bool isFlat = m_transform.GetDeterminant() == 0;
    if (m_kept)
        m_kept->Begin(material, texture, extent, isFlat);
    return !isFlat && m_list.Begin(material, texture, extent, m_clip);
}

bool Painter::HideWhatIsUnder(const Rect& area) const {
    // Upright, so that its bounds are the area itself; uncut; and a real area, not one that a node squashed flat has
    // turned inside out.
    const bool isArea = area.m_size.x > 0 && area.m_size.y > 0 && std::isfinite(area.m_size.x) &&
                        std::isfinite(area.m_size.y) && std::isnormal(m_transform.GetDeterminant());
    if (!isArea || m_clip || m_opacity < 1 || m_transform.m_x.y != 0 || m_transform.m_y.x != 0)
        return false;
    // Every pixel's middle.
    const Rect pixels = m_transform.Apply(area);
    const glm::vec2 target = m_list.GetTargetSize();
    if (glm::any(glm::greaterThan(pixels.m_min, glm::vec2(0.5f))) ||
        glm::any(glm::lessThan(pixels.GetMax(), target - 0.5f)))
        return false;
    m_list.Reset(target);
    if (m_kept)
        m_kept->HideWhatIsUnder();
    return true;
}

void Painter::AddTo(PaintKey& key) const {
    key.Add(m_view).Add(m_transform).Add(m_opacity).Add(m_muting).Add(m_list.GetTargetSize());
    key.Add(m_clip ? std::optional(*m_clip) : std::nullopt);
}

Pixel Painter::Pack(const Colour& colour) const {
    Vec4 channels = glm::clamp(colour.ToVec4(), 0.0f, 1.0f);
    if (m_muting > 0)
        channels = Vec4(Mute(channels, m_muting), channels.a);
    return Vec4(channels.r, channels.g, channels.b, 1) * (channels.a * m_opacity * 255) + 0.5f;
}

} // namespace glyph
