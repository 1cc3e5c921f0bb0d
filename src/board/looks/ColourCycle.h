// The order in which scored matches take their colours, and how far a game has come in it. A colour index is a position
// in this cycle, and may be any number.
#pragma once

#include "engine/math/Colour.h"
#include "engine/scene/MonoSingleton.h"

namespace glyph {

struct Sprite;

class ColourCycle : public MonoSingleton<ColourCycle> {
public:
    static constexpr int LENGTH = 10;

    // The entry of the full palette at that position.
    static int GetColourIndex(int colourIndex);
    static const Colour& GetColour(int colourIndex, int depth);
    // By the palette's own order, without the cycle.
    static const Colour& GetColourManual(int colourIndex, int depth);
    static const Sprite& GetBookSprite(int colourIndex);

    // The running game's counter, and 0 outside a game.
    static int GetCount();
    // The colour that the next scored match will take.
    static const Colour& GetCurrentColour(int depth) { return GetColour(GetCount(), depth); }
    // The palette entry of the colour used last.
    static int GetCurrentColourIndex() { return GetColourIndex(GetCount() - 1); }

    int m_colourCount = 0;
};

} // namespace glyph
