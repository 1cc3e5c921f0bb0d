#include "engine/render/KeptPaint.h"

#include "engine/render/Texture.h"

namespace glyph {

void KeptPaint::Clear() {
    m_steps.clear();
    m_quads.clear();
    m_isWhole = true;
    m_isKept = false;
}

void KeptPaint::Begin(const Material& material, Texture* texture, const Extent& extent, bool isFlat) {
    if (!m_steps.empty())
        m_steps.back().m_quadsEnd = static_cast<uint32_t>(m_quads.size());
    m_steps.push_back({&material, texture, extent, isFlat, 0});
}

void KeptPaint::HideWhatIsUnder() {
    if (!m_steps.empty())
        m_steps.back().m_quadsEnd = static_cast<uint32_t>(m_quads.size());
    m_steps.push_back({nullptr, nullptr, {}, true, 0});
}

void KeptPaint::GiveTo(DrawList& list, const Extent* clip) const {
    uint32_t quad = 0;
    for (size_t index = 0; index < m_steps.size(); ++index) {
        const Step& step = m_steps[index];
        if (!step.m_material) {
            list.Reset(list.GetTargetSize());
        } else {
            // Out of sight now, it may be in sight in the next frame.
            if (step.m_texture)
                step.m_texture->SetIsListed();
            // It shows or not as it did: the list's answer depends on nothing but the extent, the clip and the target.
            if (!step.m_isFlat)
                list.Begin(*step.m_material, step.m_texture, step.m_extent, clip);
        }
        const uint32_t end = index + 1 < m_steps.size() ? step.m_quadsEnd : static_cast<uint32_t>(m_quads.size());
        list.Add(std::span(m_quads).subspan(quad, end - quad));
        quad = end;
    }
}

} // namespace glyph
