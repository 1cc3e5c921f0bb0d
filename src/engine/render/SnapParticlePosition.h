// Puts the particles of its node's system on whole units once, when the system has thrown its first ones: for sprites
// drawn to a pixel grid, which blur between its lines. Those thrown later are left where they fall.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace glyph {

class SnapParticlePosition : public Component {
public:
    // As many as are looked at.
    static constexpr int MOST_PARTICLES = 1000;

    // Halves go to the even number, as 2.5 to 2 and 3.5 to 4.
    static Vec2 Snap(Vec2 position);

private:
    void OnLateUpdate() override;
};

} // namespace glyph
