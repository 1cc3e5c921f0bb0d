// Levels as a row of ticks, lit as far as they have been reached.
#pragma once

#include "engine/math/Colour.h"
#include "engine/scene/Component.h"

#include <span>

namespace glyph {

class Slab;

class UpgradeTickParent : public Component {
public:
    static void Describe(ComponentTable<UpgradeTickParent>& table);

    // Each reached level takes the next colour, and the last colour serves for all that follow.
    void Initialize(int currentLevel, int maxLevel, std::span<const Colour> colours);

private:
    std::vector<Handle<Slab>> m_ticks;
    // Of the levels not yet reached.
    Colour m_unlitColour;
};

} // namespace glyph
