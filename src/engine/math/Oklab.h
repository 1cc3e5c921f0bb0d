// Blending in the Oklab colour space, where the way from one hue to another does not pass through grey.
#pragma once

#include "engine/math/Curve.h"

#include <array>
#include <optional>

namespace glyph {

struct Lab {
    float L = 0;
    float a = 0;
    float b = 0;
};

Lab ToOklab(const Colour& colour);
// Opaque. Its channels are not clamped.
Colour ToColor(const Lab& lab);

// Both clamp t. The blend of two colours is opaque, whatever they were.
Lab Lerp(const Lab& from, const Lab& to, float t);
Colour OklabLerp(const Colour& from, const Colour& to, float t);

// Blends as OklabLerp does, and keeps its last answer for when it is next asked the very same blend, as a part at rest
// asks it in every frame.
class OklabBlend {
public:
    Colour operator()(const Colour& from, const Colour& to, float t);

private:
    // The bits of both colours and of t, so that only the same numbers give the kept answer.
    std::array<uint32_t, 9> m_asked{};
    std::optional<Colour> m_answer;
};

// Blends the keys' colours in Oklab and their alphas in a straight line, whatever their eases.
Colour EvaluateOklab(const Gradient& gradient, float time);

} // namespace glyph
