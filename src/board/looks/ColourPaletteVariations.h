// The full palette of config/palette.json: every hue that cards, lines and books can take, each in five depths.
#pragma once

#include "core/RecordFwd.h"
#include "engine/math/Colour.h"

#include <vector>

namespace glyph {

struct Sprite;

class ColourPaletteVariations {
public:
    // From pale at 0, through the hue itself at 1 and its lip at 3, to dark enough for text at 4.
    static constexpr int MAX_DEPTH = 5;

    static void Describe(RecordTable<ColourPaletteVariations>& table);
    static const ColourPaletteVariations& Get();

    int GetEntryCount() const { return static_cast<int>(m_colours.size()); }
    // The index wraps round. Throws std::out_of_range for a depth that does not exist.
    const Colour& GetColour(int index, int depth) const { return GetEntry(index).m_colours.at(depth); }
    // A white book with slice borders, to be tinted.
    const Sprite& GetBookSprite(int index) const;

private:
    struct ColourList {
        static void Describe(RecordTable<ColourList>& table);

        std::vector<Colour> m_colours;
        std::string m_bookSprite;
    };

    const ColourList& GetEntry(int index) const;

    std::vector<ColourList> m_colours;
};

} // namespace glyph
