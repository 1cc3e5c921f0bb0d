// Keeps particles drawn in the interface as large, against the screen, as they were made for a screen of the usual
// scale. The size is taken once, when it is first shown, and held from then on.
#pragma once

#include "engine/scene/Component.h"

namespace glyph {

class UIParticleScaler : public Component {
public:
    // The screen scale at which the particles were made.
    static constexpr float BASE_SCALE = 1.1f;

    float GetHeldScale() const { return m_scale; }

private:
    void OnStart() override;
    void OnLateUpdate() override;

    bool m_awoke = false;
    float m_scale = 1;
};

} // namespace glyph
