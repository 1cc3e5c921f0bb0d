/*
 * Converts sRGB colours to Oklab and back, and blends between them there. A colour is made linear,
 * mixed into three channels, cube-rooted and mixed again; ToColor undoes these steps in reverse.
 * OklabBlend and EvaluateOklab both build on OklabLerp, whose result is opaque, so a caller that
 * wants alpha must blend it separately.
 */
#include "engine/math/Oklab.h"

#include <bit>

namespace glyph {
namespace {

float ToLinear(float value) {
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

// Negative values, which a colour outside sRGB can yield, take the straight part, so pow does not
// see them.
float ToGamma(float value) {
    return value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1 / 2.4f) - 0.055f;
}

float Cube(float value) {
    return value * value * value;
}

} // namespace

Lab ToOklab(const Colour& colour) {
    const float r = ToLinear(colour.r);
    const float g = ToLinear(colour.g);
    const float b = ToLinear(colour.b);
    const float l = std::cbrt(0.41222146f * r + 0.53633255f * g + 0.051445995f * b);
    const float m = std::cbrt(0.2119035f * r + 0.6806995f * g + 0.10739696f * b);
    const float s = std::cbrt(0.08830246f * r + 0.28171885f * g + 0.6299787f * b);
    return {0.21045426f * l + 0.7936178f * m - 0.004072047f * s, 1.9779985f * l - 2.4285922f * m + 0.4505937f * s,
            0.025904037f * l + 0.78277177f * m - 0.80867577f * s};
}

Colour ToColor(const Lab& lab) {
    const float l = Cube(lab.L + 0.39633778f * lab.a + 0.21580376f * lab.b);
    const float m = Cube(lab.L - 0.105561346f * lab.a - 0.06385417f * lab.b);
    const float s = Cube(lab.L - 0.08948418f * lab.a - 1.2914855f * lab.b);
    return {ToGamma(4.0767417f * l - 3.3077116f * m + 0.23096994f * s),
            ToGamma(-1.268438f * l + 2.6097574f * m - 0.34131938f * s),
            ToGamma(-0.0041960863f * l - 0.7034186f * m + 1.7076147f * s), 1};
}

Lab Lerp(const Lab& from, const Lab& to, float t) {
    t = Clamp01(t);
    return {Lerp(from.L, to.L, t), Lerp(from.a, to.a, t), Lerp(from.b, to.b, t)};
}

Colour OklabLerp(const Colour& from, const Colour& to, float t) {
    // Most blends on screen are at rest at one end.
    if (t <= 0 || t >= 1)
        return (t <= 0 ? from : to).WithAlpha(1);
    return ToColor(Lerp(ToOklab(from), ToOklab(to), t));
}

Colour OklabBlend::operator()(const Colour& from, const Colour& to, float t) {
    const std::array<uint32_t, 9> asked =
        std::bit_cast<std::array<uint32_t, 9>>(std::array{from.r, from.g, from.b, from.a, to.r, to.g, to.b, to.a, t});
    // The first test matters before there is an answer: m_asked starts as zeros, which are also
    // the bits of a possible question. Comparing bits lets a NaN match itself, which it would not
    // do as a float.
    if (!m_answer || asked != m_asked) {
        m_asked = asked;
        m_answer = OklabLerp(from, to, t);
    }
    return *m_answer;
}

Colour EvaluateOklab(const Gradient& gradient, float time) {
    const auto& keys = gradient.GetKeys();
    const auto next = std::ranges::upper_bound(keys, time, {}, &Gradient::Key::m_time);
    // Outside the keys, or with none, Evaluate holds the end value with its alpha. Past this point
    // the time is at or after the last key and before the next, so the two key times differ.
    if (next == keys.begin() || next == keys.end())
        return gradient.Evaluate(time);
    const Gradient::Key& last = *(next - 1);
    const float t = InverseLerp(last.m_time, next->m_time, time);
    // The blend comes back opaque, so the alpha is put in here: halfway from 0 to 1 it is 0.5.
    return OklabLerp(last.m_value, next->m_value, t).WithAlpha(Lerp(last.m_value.a, next->m_value.a, t));
}

} // namespace glyph
