#include "board/looks/ParallaxObject.h"

#include "core/RandomSource.h"
#include "engine/render/Graphic.h"
#include "engine/scene/ComponentTable.h"
#include "progress/PlayerProgress.h"

namespace glyph {

REGISTER_COMPONENT(ParallaxObject);

void ParallaxObject::Describe(ComponentTable<ParallaxObject>& table) {
    table.Field("randomRotation", &ParallaxObject::m_randomRotation)
        .OptionalRef("background", &ParallaxObject::m_background);
}

void ParallaxObject::Initialize(const Colour& colour) const {
    if (m_background)
        m_background->SetColour(colour);
}

// A direction taken evenly from the half of the sphere that faces the viewer: its height towards the viewer is even
// between 0 and 1, and so is its bearing. Seen from the front, the thing turns to the bearing and narrows across it.
void ParallaxObject::OnCreate() {
    if (!m_randomRotation || !PlayerProgress::GetExists())
        return;
    RandomSource& random = PlayerProgress::Instance().m_random;
    const float facing = random.Range(0.0f, 1.0f);
    GetNode().SetRotation(random.Range(0.0f, 360.0f));
    GetNode().SetScale(GetNode().GetScale() * Vec2(facing, 1));
}

} // namespace glyph
