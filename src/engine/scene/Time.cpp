/*
 * Keeps one shared clock that a World restarts and then advances frame by frame.
 */
#include "engine/scene/Time.h"

#include <algorithm>

namespace glyph {

void Time::SetScale(float scale) {
    s_scale = std::clamp(scale, 0.0f, MAX_SCALE);
}

void Time::Reset() {
    s_frame = {};
    s_realElapsed = 0;
    s_frameCount = 0;
    s_scale = 1;
}

FrameTime Time::Advance(float realDelta) {
    // At scale 0.5, a realDelta of 0.02 gives 0.01 scaled.
    s_frame = {realDelta * s_scale, realDelta};
    s_realElapsed += s_frame.m_real;
    ++s_frameCount;
    return s_frame;
}

} // namespace glyph
