/*
 * Moves a tile offset on at every update and hands it to the node's image.
 */
#include "ui/widgets/RawImageScroll.h"

#include "engine/render/Image.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"

namespace glyph {

REGISTER_COMPONENT(RawImageScroll);

void RawImageScroll::Describe(ComponentTable<RawImageScroll>& table) {
    table.Field("speed", &RawImageScroll::m_speed)
        .Field("direction", &RawImageScroll::m_direction)
        .Field("tiles", &RawImageScroll::m_scale);
}

void RawImageScroll::OnUpdate() {
    auto* image = GetNode().GetComponent<Image>();
    // Also keeps a zero m_scale out of the division below.
    if (!image || !image->GetSprite() || GetNode().GetRect().GetIsEmpty() || m_scale <= 0)
        return;
    const float step = Time::GetScale() > 0 ? Time::GetDelta() : Time::GetRealDelta();
    // Only the fraction matters, as whole tiles look alike: 0.9 + 0.2 gives 0.1.
    m_offset = glm::fract(m_offset + m_direction * step * m_speed);
    image->SetMode(ImageMode::TILED);
    // A node 600 high with 3 tiles of a sprite 100 high gets 600 / 3 / 100 = 2.
    image->SetUnitScale(GetNode().GetSize().y / m_scale / image->GetSprite()->m_size.y);
    image->SetTileOffset(m_offset);
}

} // namespace glyph
