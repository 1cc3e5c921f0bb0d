// What layouts ask about the shape of the display.
#pragma once

#include "core/Numbers.h"
#include "engine/scene/World.h"

namespace glyph {

inline float GetAspectRatio(const Display& display) {
    return display.m_size.x / display.m_size.y;
}

// The safe area does not begin at the display's origin.
inline bool GetHasTopSafeArea(const Display& display) {
    return display.GetSafeArea().m_min.y > 0;
}

// True for any display that is clearly not square.
inline bool GetIsTablet(const Display& display) {
    return display.GetIsLandscape() ? GetAspectRatio(display) >= 1.2f : GetAspectRatio(display) <= 0.8f;
}

// The nearest count of tiles that fills whole rows: a multiple of 3, or of 6 from 12 on.
inline int GetClosestSizeUI(float count) {
    const int step = count < 12 ? 3 : 6;
    return static_cast<int>(RoundToLong(count / step)) * step;
}

} // namespace glyph
