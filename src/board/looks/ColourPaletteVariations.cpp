/*
 * Reads the colour palette from its config file once, on the first Get(), and hands out colours
 * and book sprites by an index that wraps. Loading throws on a palette with no entries or an entry
 * without five colours, and GetEntry relies on the first check, as it divides by the entry count.
 */
#include "board/looks/ColourPaletteVariations.h"

#include "core/Record.h"
#include "engine/math/ColourCodec.h"
#include "engine/render/Sprite.h"

namespace glyph {

void ColourPaletteVariations::ColourList::Describe(RecordTable<ColourList>& table) {
    table.Field("colours", &ColourList::m_colours).Field("bookSprite", &ColourList::m_bookSprite);
    table.AfterReading([](const ColourList& list) {
        if (list.m_colours.size() != MAX_DEPTH)
            throw JsonError(fmt::format("an entry needs {} colours", MAX_DEPTH));
    });
}

void ColourPaletteVariations::Describe(RecordTable<ColourPaletteVariations>& table) {
    table.Field("entries", &ColourPaletteVariations::m_colours)
        .AfterReading([](const ColourPaletteVariations& palette) {
            if (palette.m_colours.empty())
                throw JsonError("the palette has no entries");
        });
}

const ColourPaletteVariations& ColourPaletteVariations::Get() {
    static const auto PALETTE = LoadTable<ColourPaletteVariations>("config/palette.json");
    return PALETTE;
}

const Sprite& ColourPaletteVariations::GetBookSprite(int index) const {
    return Sprite::Get(GetEntry(index).m_bookSprite);
}

const ColourPaletteVariations::ColourList& ColourPaletteVariations::GetEntry(int index) const {
    // A remainder in C++ takes the sign of the dividend, so a negative index needs the second
    // step: with 12 entries, -1 gives -1, then 11.
    return m_colours[(index % GetEntryCount() + GetEntryCount()) % GetEntryCount()];
}

} // namespace glyph
