/*
 * Turns the node a little at every update, by real time when the time scale is 0.
 */
#include "ui/widgets/RotateIcon.h"

#include "engine/scene/ComponentTable.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

#include <cmath>

namespace glyph {

REGISTER_COMPONENT(RotateIcon);

void RotateIcon::Describe(ComponentTable<RotateIcon>& table) {
    table.Field("rotateSpeed", &RotateIcon::m_rotateSpeed);
}

void RotateIcon::OnUpdate() {
    const float seconds = Time::GetScale() > 0 ? Time::GetDelta() : Time::GetRealDelta();
    // At 1 turn a second, 0.1 seconds takes off 36 degrees; fmod keeps the angle from growing
    // without end.
    GetNode().SetRotation(std::fmod(GetNode().GetRotation() - 360 * m_rotateSpeed * seconds, 360.0f));
}

} // namespace glyph
