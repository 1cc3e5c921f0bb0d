/*
 * Keeps a separate blend for the top and the bottom of a card, so that one can change colour while
 * the other is still under way. Starting a blend gives the setters their end colour, and the
 * updates then move them towards it until its time is up.
 */
#include "board/cards/CardColours.h"

#include "board/looks/CardLook.h"
#include "board/looks/ColourSetter.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"

namespace glyph {

REGISTER_COMPONENT(CardColours);

void CardColours::Initialize(const CardLook& look) {
    m_top = {look.GetTopSetters()};
    m_bottom = {look.GetBottomSetters()};
}

void CardColours::TransitionToColour(int colourIndex, float time) {
    Blend(m_top, colourIndex, time);
    Blend(m_bottom, colourIndex, time);
}

void CardColours::TransitionToDefaultColour(float time) {
    Blend(m_top, {}, time);
    Blend(m_bottom, {}, time);
}

void CardColours::Blend(Side& side, std::optional<int> colourIndex, float time) {
    side.m_colourIndex = colourIndex;
    side.m_time = time;
    side.m_elapsed = 0;
    for (ColourSetter* setter : side.m_setters) {
        setter->UpdateFromColour();
        if (colourIndex)
            setter->SetToColour(*colourIndex);
        else
            setter->ResetToDefaultColour();
        // A time of 0 shows the end colour at once; Advance then returns early, as 0 >= 0, and
        // never divides by that 0.
        setter->SetT(time > 0 ? 0 : 1);
    }
}

void CardColours::OnUpdate() {
    Advance(m_top, Time::GetDelta());
    Advance(m_bottom, Time::GetDelta());
}

void CardColours::Advance(Side& side, float seconds) {
    if (side.m_elapsed >= side.m_time)
        return;
    side.m_elapsed += seconds;
    for (ColourSetter* setter : side.m_setters)
        setter->SetT(Clamp01(side.m_elapsed / side.m_time));
}

} // namespace glyph
