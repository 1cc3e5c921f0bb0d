/*
 * Works out one scale at the first start and sets it again at every late update, over whatever
 * else changed it.
 */
#include "ui/widgets/UIParticleScaler.h"

#include "engine/scene/ComponentTable.h"
#include "engine/scene/Node.h"
#include "ui/framework/ScreenFit.h"

namespace glyph {

REGISTER_COMPONENT(UIParticleScaler);

void UIParticleScaler::OnStart() {
    if (std::exchange(m_awoke, true))
        return;
    const float screenScale = ScreenFit::Exists() ? ScreenFit::Instance().GetScreenScale() : BASE_SCALE;
    // A node scale of 2 on a screen scale of 2.2 gives 2 * 2.2 / 1.1 = 4.
    m_scale = GetNode().GetScale().x * screenScale / BASE_SCALE;
}

void UIParticleScaler::OnLateUpdate() {
    GetNode().SetScale(Vec2(m_scale));
}

} // namespace glyph
