#include "engine/render/SnapParticlePosition.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace glyph {

REGISTER_COMPONENT(SnapParticlePosition);

Vec2 SnapParticlePosition::Snap(Vec2 position) {
    return {std::nearbyint(position.x), std::nearbyint(position.y)};
}

// After the system's first update, in which a prewarmed or bursting system throws what it starts with.
void SnapParticlePosition::OnLateUpdate() {
    GetNode().Require<ParticleSystem>().MoveParticles(MOST_PARTICLES, Snap);
    SetEnabled(false);
}

} // namespace glyph
