// A value along a line: the slider that the player sets, and the progress bar that only shows one.
#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Control.h"

namespace glyph {

// Its fill is stretched over that share of the fill's parent.
class ProgressBar : public Component {
public:
    static void Describe(ComponentTable<ProgressBar>& table);

    float GetProgress() const { return m_progress; }
    // From 0 to 1.
    void SetProgress(float progress);

protected:
    void OnCreate() override { SetProgress(m_progress); }

    Handle<Node> m_fill;

private:
    float m_progress = 0;
};

// The knob travels the width of its parent.
class Slider : public Control, public DragHandler {
public:
    static void Describe(ComponentTable<Slider>& table);

    float GetValue() const { return m_value; }
    // Announces nothing: m_change is for what the player does.
    void SetValue(float value);
    void SetRange(Vec2 range);

    void OnPointerDown(const PointerEvent& event) override;
    bool GetUsesDragThreshold() const override { return false; }
    void OnDrag(const PointerEvent& event) override;

    // Gives the value.
    Event m_change;

private:
    void OnCreate() override { SetValue(m_value); }

    Handle<Node> m_fill;
    Handle<Node> m_knob;
    Vec2 m_range{0, 1};
    // 0 for any value.
    float m_step = 0;
    float m_value = 0;
};

} // namespace glyph
