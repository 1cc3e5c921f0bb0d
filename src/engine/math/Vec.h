// Vectors and the ways to move between two values. Throughout the engine y points up and angles are in degrees.
#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>

namespace glyph {

using Vec2 = glm::vec2;
using Vec4 = glm::vec4;

inline float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

// Not clamped: a t beyond 1 overshoots.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

inline float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

inline float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

// The share of a gap to close in this much time, given the share that one frame at 60 Hz closes.
inline float GetFrameShare(float sharePerFrame, float deltaTime) {
    return 1 - std::pow(1 - Clamp01(sharePerFrame), deltaTime * 60);
}

// One step of a critically damped follow. It is solved exactly, so a step of any length is stable.
template <class T>
T SmoothDamp(const T& current, const T& target, T& velocity, float smoothTime, float deltaTime) {
    const float omega = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-omega * deltaTime);
    const T gap = current - target;
    const T drift = (velocity + gap * omega) * deltaTime;
    velocity = (velocity - drift * omega) * decay;
    return target + (gap + drift) * decay;
}

} // namespace glyph
