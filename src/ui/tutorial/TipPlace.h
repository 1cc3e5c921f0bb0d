// Where a tutorial's sheet lies on the display. It keeps to the edge it is given, and moves across, or away from that
// edge, no further than it must to leave clear what the player is asked to look at or press.
#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/TipClear.h"

#include <span>
#include <vector>

namespace glyph {

// The room a sheet has, in one space: the box it must keep within, and its own size.
struct TipRoom {
    Rect m_area;
    Vec2 m_size{0};
    bool m_isTop = true;
    // From the edge it keeps to, and the least it leaves from the other.
    float m_edgeGap = 0;
    float m_farGap = 0;
    // The places across where its left edge may stand, the one liked best first.
    std::vector<float> m_lefts;
};

// Nearest its edge where it covers none of the boxes, at the earlier place across on a tie; where it cannot, where it
// covers the least of them. It stays in its own half of the room: its far side comes no nearer the other edge than the
// middle.
Rect PlaceTip(const TipRoom& room, std::span<const Rect> keepClear);
// How far a sheet may stand from its edge, past the gap it keeps there, with its far side no further than the middle.
float GetTipHalfRoom(float areaHeight, float sheetHeight, float edgeGap);
// How much of the boxes the sheet lies over, by area.
float GetTipCover(const Rect& sheet, std::span<const Rect> keepClear);

// The row's boxes on the display: every row and hand of the game shown.
std::vector<Rect> GetShownRowBoxes();

} // namespace glyph
