// Blending in the Oklab colour space, where the way from one hue to another does not pass through grey.
#pragma once

#include "engine/math/Curve.h"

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

// Blends the keys' colours in Oklab and their alphas in a straight line, whatever their eases.
Colour EvaluateOklab(const Gradient& gradient, float time);

} // namespace glyph
