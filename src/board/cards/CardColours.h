// Blends the top and the bottom of a card between their own colours and those of the colour cycle.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <optional>

namespace glyph {

class CardLook;
class ColourSetter;

class CardColours : public Component {
public:
    void Initialize(const CardLook& look);

    // Indices are positions in the colour cycle, and times are seconds.
    void TransitionTopToColour(int colourIndex, float time) { Blend(m_top, colourIndex, time); }
    void TransitionBotToColour(int colourIndex, float time) { Blend(m_bottom, colourIndex, time); }
    void TransitionToColour(int colourIndex, float time);
    void TransitionToDefaultColour(float time);
    void SetToColour(int colourIndex) { TransitionToColour(colourIndex, 0); }
    void ChangeToRegularSprite() { TransitionToDefaultColour(0); }
    bool GetIsDefault() const { return !m_top.m_colourIndex && !m_bottom.m_colourIndex; }

private:
    struct Side {
        std::vector<Handle<ColourSetter>> m_setters;
        // None for the skin's own.
        std::optional<int> m_colourIndex;
        float m_time = 0;
        float m_elapsed = 0;
    };

    void OnUpdate() override;
    static void Blend(Side& side, std::optional<int> colourIndex, float time);
    static void Advance(Side& side, float seconds);

    Side m_top;
    Side m_bottom;
};

} // namespace glyph
