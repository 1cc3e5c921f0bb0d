// A thing that hangs far behind the board, such as a leaf or a star. It can be made to face a direction of its own,
// drawn as the turn and the narrowing of a flat thing seen at a slant, and it takes the colour it is given.
#pragma once

#include "engine/math/Colour.h"
#include "engine/scene/Component.h"

namespace glyph {

class Graphic;

class ParallaxObject : public Component {
public:
    static void Describe(ComponentTable<ParallaxObject>& table);

    void Initialize(const Colour& colour) const;

private:
    void OnCreate() override;

    bool m_randomRotation = false;
    Handle<Graphic> m_background;
};

} // namespace glyph
