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

    // Makes the ticks anew. The reached levels take the colours in turn, starting again when they run out.
    void Initialize(int currentLevel, int maxLevel, std::span<const Colour> colours);
    void SetCurrentLevel(int level) { Initialize(level, m_maxLevel, std::vector(m_colours)); }
    // Recolours the ticks there are. Here the last colour serves for every reached level past it.
    void Refresh();
    void Cleanup();

private:
    void OnEnable() override { Refresh(); }

    const Colour& GetTickColour(int level, size_t colourIndex) const;

    std::vector<Handle<Slab>> m_ticks;
    std::vector<Colour> m_colours;
    // Of the levels not yet reached.
    Colour m_unlitColour;
    int m_currentLevel = 0;
    int m_maxLevel = 0;
};

} // namespace glyph
