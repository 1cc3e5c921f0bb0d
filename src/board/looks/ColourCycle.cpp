/*
 * Maps any position in a cycle of ten to a palette entry, and reads the running game's place in
 * that cycle.
 */
#include "board/looks/ColourCycle.h"

#include "board/looks/ColourPaletteVariations.h"
#include "engine/scene/ComponentTable.h"

namespace glyph {
namespace {

constexpr int PALETTE_INDICES[ColourCycle::LENGTH] = {7, 11, 3, 8, 4, 9, 5, 10, 2, 6};

} // namespace

REGISTER_COMPONENT(ColourCycle);

int ColourCycle::GetColourIndex(int colourIndex) {
    // Adding the length brings negative positions into range: -1 gives 9 and so entry 6, while 23
    // gives 3 and entry 8.
    return PALETTE_INDICES[(colourIndex % LENGTH + LENGTH) % LENGTH];
}

const Colour& ColourCycle::GetColour(int colourIndex, int depth) {
    return ColourPaletteVariations::Get().GetColour(GetColourIndex(colourIndex), depth);
}

const Colour& ColourCycle::GetColourManual(int colourIndex, int depth) {
    return ColourPaletteVariations::Get().GetColour(colourIndex % LENGTH, depth);
}

const Sprite& ColourCycle::GetBookSprite(int colourIndex) {
    return ColourPaletteVariations::Get().GetBookSprite(GetColourIndex(colourIndex));
}

int ColourCycle::GetCount() {
    // The check lets callers ask for the current colour when no cycle exists.
    return Exists() ? Instance().m_colourCount : 0;
}

} // namespace glyph
