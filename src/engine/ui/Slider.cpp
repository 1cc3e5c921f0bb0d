/*
 * Shows a number as a share of a parent's width, by moving the anchors of a fill and a knob.
 * SetProgress and SetValue store the number in its limits and then update the nodes, and OnCreate
 * runs them again for what was stored earlier. On a slider, a press and a drag both go through
 * OnDrag, which alone raises the change event.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/ComponentTable.h"

#include <fmt/core.h>

namespace glyph {
namespace {

void StretchOver(Node& fill, float share) {
    fill.SetAnchors({0, 0}, {share, 1});
    fill.SetActive(share > 0);
}

} // namespace

REGISTER_COMPONENT(ProgressBar);
REGISTER_COMPONENT(Slider);

void ProgressBar::Describe(ComponentTable<ProgressBar>& table) {
    table.Field("progress", &ProgressBar::SetProgress).Ref("barFill", &ProgressBar::m_fill);
}

void ProgressBar::SetProgress(float progress) {
    // NaN is caught first, since clamping by comparison need not remove it.
    m_progress = std::isnan(progress) ? 0 : Clamp01(progress);
    if (m_fill)
        StretchOver(*m_fill, m_progress);
}

void Slider::Describe(ComponentTable<Slider>& table) {
    table.Inherit<Control>()
        .Field("range", &Slider::SetRange)
        .Field("step", &Slider::m_step)
        .Field("value", &Slider::SetValue)
        .Field("change", &Slider::m_change)
        .OptionalRef("barFill", &Slider::m_fill)
        .Ref("knob", &Slider::m_knob);
}

void Slider::SetValue(float value) {
    // Steps count from the start of the range, and the clamp must follow the rounding: with a
    // range of 0 to 10 and a step of 4, 9 becomes 8, but 10 rounds to 12 and is brought back to
    // 10.
    if (m_step > 0)
        value = m_range.x + std::round((value - m_range.x) / m_step) * m_step;
    m_value = std::clamp(value, m_range.x, m_range.y);

    const float share = InverseLerp(m_range.x, m_range.y, m_value);
    if (m_fill)
        StretchOver(*m_fill, share);
    if (m_knob)
        m_knob->SetAnchors({share, 0.5f}, {share, 0.5f});
}

void Slider::SetRange(Vec2 range) {
    // An upper end below the lower one is raised to it, as std::clamp needs ordered bounds.
    m_range = {range.x, std::max(range.x, range.y)};
    SetValue(m_value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!GetIsPressed())
        return;
    const Node& track = *m_knob->GetParent();
    const float share =
        InverseLerp(track.GetRect().m_min.x, track.GetRect().GetMax().x, track.ToLocal(event.m_position).x);
    const float before = m_value;
    SetValue(Lerp(m_range.x, m_range.y, share));
    // Movement that rounds to the same step stays silent.
    if (m_value != before)
        m_change.Invoke(GetNode(), fmt::format("{}", m_value));
}

} // namespace glyph
