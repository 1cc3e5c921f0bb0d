// Repeats its image's sprite and lets it drift, as a background. It goes on while the game is paused.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace glyph {

class RawImageScroll : public Component {
public:
    static void Describe(ComponentTable<RawImageScroll>& table);

    // In tiles, from 0 up to 1.
    Vec2 GetOffset() const { return m_offset; }

private:
    void OnUpdate() override;

    // Times the direction, in tiles a second.
    float m_speed = 1;
    Vec2 m_direction{0.2f, 1};
    // How many tiles make up the height.
    float m_scale = 1;
    Vec2 m_offset{0};
};

} // namespace glyph
