// The current frame's time. Scaled time is the game's, which can stop or race; real time always passes.
#pragma once

#include "core/Routine.h"

namespace glyph {

class Time {
public:
    static constexpr float MAX_SCALE = 100;

    static float GetDelta() { return s_frame.m_scaled; }
    static float GetRealDelta() { return s_frame.m_real; }
    static double GetRealElapsed() { return s_realElapsed; }
    static uint64_t GetFrameCount() { return s_frameCount; }

    static float GetScale() { return s_scale; }
    // Clamped to 0..MAX_SCALE, and felt from the next frame on.
    static void SetScale(float scale);

private:
    friend class World;

    static void Reset();
    static FrameTime Advance(float realDelta);

    static inline FrameTime s_frame;
    static inline double s_realElapsed = 0;
    static inline uint64_t s_frameCount = 0;
    static inline float s_scale = 1;
};

} // namespace glyph
