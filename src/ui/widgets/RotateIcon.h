// Turns its node clockwise for as long as it is shown, as a sign that something is on its way. It goes on turning while
// the game is paused, at the speed of real time.
#pragma once

#include "engine/scene/Component.h"

namespace glyph {

class RotateIcon : public Component {
public:
    static void Describe(ComponentTable<RotateIcon>& table);

private:
    void OnUpdate() override;

    // Turns a second.
    float m_rotateSpeed = 1;
};

} // namespace glyph
