/*
 * Shapes progress between keys with easing functions, and reads lines of keys from text. SplitKeys
 * cuts the text into times, raw values and eases, and Keyframes::Parse then converts the values,
 * so numbers, vectors and colours share one syntax.
 */
#include "engine/math/Curve.h"

#include "engine/math/ParseValue.h"

#include <numbers>

namespace glyph {
namespace {

float Overshoot(float t) {
    constexpr float AMOUNT = 1.70158f; // peaks a tenth past the end
    const float left = t - 1;
    return 1 + left * left * ((AMOUNT + 1) * left + AMOUNT);
}

// One fall and three ever lower hops, all under the same gravity.
float Bounce(float t) {
    struct Hop {
        float m_end, m_peakTime, m_peak;
    };
    static constexpr Hop HOPS[] = {{1, 0, 0}, {2, 1.5f, 0.75f}, {2.5f, 2.25f, 0.9375f}, {2.75f, 2.625f, 0.984375f}};
    // The first fall lasts 1 in this time, the floor is at 1, and each hop is a parabola around
    // its peak. At t 0.5 the time is 1.375, in the second hop, which gives 0.75 + 0.125 * 0.125 =
    // 0.765625.
    const float time = t * 2.75f;
    const Hop& hop = *std::ranges::lower_bound(HOPS, time, {}, &Hop::m_end);
    return hop.m_peak + (time - hop.m_peakTime) * (time - hop.m_peakTime);
}

} // namespace

float ApplyEase(Ease ease, float t) {
    // Written so that NaN counts as 0 too. STEP relies on this line for its jump to 1.
    if (!(t > 0) || t >= 1)
        return t >= 1 ? 1 : 0;
    switch (ease) {
    case Ease::LINEAR:
        return t;
    case Ease::SMOOTH:
        return SmoothStep(t);
    case Ease::IN:
        return t * t * t;
    case Ease::OUT:
        return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::BACK:
        return Overshoot(t);
    case Ease::BACK_IN:
        return 1 - Overshoot(1 - t);
    case Ease::ELASTIC:
        return 1 - std::exp2(-8 * t) * (1 - t) * std::cos(t * 5 * std::numbers::pi_v<float>);
    case Ease::BOUNCE:
        return Bounce(t);
    case Ease::STEP:
        return 0;
    }
    return t;
}

// The values are views into the text, which must outlive them.
std::vector<Keyframes<std::string_view>::Key> SplitKeys(std::string_view text) {
    if (text.find(':') == std::string_view::npos)
        return {{0, Trim(text)}};

    std::vector<Keyframes<std::string_view>::Key> keys;
    for (const auto entry : Split(text, ',')) {
        const auto colon = entry.find(':');
        if (colon == std::string_view::npos)
            RefuseValue(entry, "a key such as \"0.5: 1\"");
        const float time = ParseValue<float>(entry.substr(0, colon));
        // Equal times are allowed and make a jump, where the later key wins.
        if (!keys.empty() && time < keys.back().m_time)
            RefuseValue(entry, "later than the key before it");

        const auto value = Trim(entry.substr(colon + 1));
        const auto space = value.rfind(' ');
        // A last word that is not a number is the ease: "1: 4 out" is 4 with OUT, while "1: 4 8"
        // keeps both numbers as the value.
        if (space != std::string_view::npos && !ParseNumber<float>(value.substr(space + 1)))
            keys.push_back({time, Trim(value.substr(0, space)), ParseValue<Ease>(value.substr(space + 1))});
        else
            keys.push_back({time, value});
    }
    return keys;
}

template <class T>
Keyframes<T> Keyframes<T>::Parse(std::string_view text) {
    std::vector<Key> keys;
    for (const auto& key : SplitKeys(text))
        keys.push_back({key.m_time, ParseValue<T>(key.m_value), key.m_ease});
    return Keyframes(std::move(keys));
}

// Parse is defined here and not in the header, so each type that is parsed needs its line.
template class Keyframes<float>;
template class Keyframes<Vec2>;
template class Keyframes<Colour>;

} // namespace glyph
