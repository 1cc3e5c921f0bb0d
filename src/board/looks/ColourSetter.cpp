/*
 * Blends a card part between two colours and writes the result to its graphic. The setters only
 * store the two ends, as palette indices and as colours already looked up, and UpdateColour mixes
 * them by m_t after each frame. The gradient setter also switches palette depth between matched
 * and default looks, and derives a second colour from the palette indices, so there the indices
 * must stay in step with the colours.
 */
#include "board/looks/ColourSetter.h"

#include "board/looks/ColourCycle.h"
#include "board/looks/ColourPaletteVariations.h"
#include "engine/math/Oklab.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"

namespace glyph {

REGISTER_COMPONENT(ColourSetter);
REGISTER_COMPONENT(ColourSetterPaletteGradient);

void ColourSetter::Describe(ComponentTable<ColourSetter>& table) {
    table.Field("alpha", &ColourSetter::m_alpha)
        .Field("layerOffset", &ColourSetter::m_layerOffset)
        .Field("textLerpAmount", &ColourSetter::m_textLerpAmount)
        .Field("paletteDepth", &ColourSetter::m_paletteDepth)
        .Field("defaultColour", &ColourSetter::m_defaultColour)
        .Field("ignoreColours", &ColourSetter::m_ignoreColours);
}

Graphic& ColourSetter::GetGraphic() {
    if (!m_graphic)
        m_graphic = GetNode().Require<Graphic>();
    return *m_graphic;
}

void ColourSetter::Initialize(const std::shared_ptr<Material>&) {
    m_fromColour = m_toColour = m_defaultColour;
    m_t = 1;
    UpdateColour();
}

void ColourSetter::SetFromColour(int paletteIndex) {
    m_fromPaletteIndex = paletteIndex;
    // The colour is looked up now, at the current m_paletteDepth. A later change of depth does not
    // alter it.
    m_fromColour = GetColour(paletteIndex);
}

void ColourSetter::SetToColour(int paletteIndex) {
    m_toPaletteIndex = paletteIndex;
    m_toColour = GetColour(paletteIndex);
}

void ColourSetter::ResetToDefaultColour() {
    m_toColour = m_defaultColour;
}

void ColourSetter::ResetFromDefaultColour() {
    m_fromColour = m_defaultColour;
}

void ColourSetter::UpdateFromColour() {
    m_fromColour = GetGraphic().GetColour();
}

void ColourSetter::SetLayer(int layer) {
    GetGraphic().SetOrder(layer);
}

Colour ColourSetter::GetColour(int paletteIndex) const {
    return ColourCycle::GetColour(paletteIndex, m_paletteDepth);
}

Colour ColourSetter::Evaluate() const {
    return OklabLerp(m_fromColour, m_toColour, m_t).WithAlpha(m_alpha);
}

void ColourSetter::UpdateColour() {
    // With m_ignoreColours set, the default colour is shown as it is, without the blend or a
    // text's pull towards white or ink.
    Colour colour = m_ignoreColours ? m_defaultColour : Evaluate();
    if (!m_ignoreColours && dynamic_cast<Label*>(&GetGraphic())) {
        // Just the two ends of the palette are pulled, depth 0 to white and depth 4 to ink. A text
        // at depth 1, 2 or 3 keeps the blended colour.
        if (m_paletteDepth == 0)
            colour = m_textBlend(colour, Colour::Parse("white"), m_textLerpAmount);
        else if (m_paletteDepth == ColourPaletteVariations::MAX_DEPTH - 1)
            colour = m_textBlend(colour, Colour::Parse("ink"), m_textLerpAmount);
    }
    // The alpha is set again because the default colour and the text blend have not been through
    // it.
    GetGraphic().SetColour(colour.WithAlpha(m_alpha));
}

void ColourSetterPaletteGradient::Describe(ComponentTable<ColourSetterPaletteGradient>& table) {
    using Self = ColourSetterPaletteGradient;
    table.Inherit<ColourSetter>()
        .Field("paletteShiftOffset", &Self::m_paletteShiftOffset)
        .Field("matchedPaletteDepth", &Self::m_matchedPaletteDepth)
        .Field("defaultPaletteDepth", &Self::m_defaultPaletteDepth)
        .Field("colourTwoLerp", &Self::m_colourTwoLerp)
        .Field("defaultToCurrentColour", &Self::m_defaultToCurrentColour);
}

void ColourSetterPaletteGradient::Initialize(const std::shared_ptr<Material>& material) {
    GetGraphic().SetMaterial(material);
    // At 1 the blend shows its target alone, so it is enough that the reset below sets m_toColour.
    m_t = 1;
    ResetToDefaultColour();
    UpdateColour();
}

Colour ColourSetterPaletteGradient::GetDefault() const {
    return m_defaultToCurrentColour ? ColourCycle::GetCurrentColour(m_defaultPaletteDepth) : m_defaultColour;
}

void ColourSetterPaletteGradient::SetToColour(int paletteIndex) {
    // This has to come before the base call, which looks the colour up at m_paletteDepth.
    m_paletteDepth = m_matchedPaletteDepth;
    ColourSetter::SetToColour(paletteIndex);
}

void ColourSetterPaletteGradient::ResetToDefaultColour() {
    m_paletteDepth = m_defaultPaletteDepth;
    m_toColour = GetDefault();
    // The old target becomes the start, and the target moves to the last position counted: with a
    // count of 7 and an old target of 3, the indices run from 3 to 6.
    m_fromPaletteIndex = std::exchange(m_toPaletteIndex, ColourCycle::GetCount() - 1);
}

void ColourSetterPaletteGradient::ResetFromDefaultColour() {
    m_paletteDepth = m_defaultPaletteDepth;
    m_fromColour = GetDefault();
    m_toPaletteIndex = ColourCycle::GetCount();
    m_fromPaletteIndex = m_toPaletteIndex - 1;
}

// An index cannot be blended, so the nearer end stands for what is showing: at 0.5 or above the
// old target, below it the old start. Call this before the target or the factor changes, as
// Evaluate() still reads both.
void ColourSetterPaletteGradient::UpdateFromColour() {
    if (m_t >= 0.5f)
        m_fromPaletteIndex = m_toPaletteIndex;
    m_fromColour = Evaluate();
}

void ColourSetterPaletteGradient::UpdateColour() {
    const Colour one = Evaluate();
    const Colour hue =
        m_hueBlend(GetColour(m_fromPaletteIndex), GetColour(m_toPaletteIndex + m_paletteShiftOffset), m_t);
    GetGraphic().SetColour(one);
    // At the default 0.6 the second colour lies six tenths of the way from the part's own colour
    // to the hue. It borrows the first colour's alpha, so that both fade together.
    GetGraphic().SetColourTwo(m_twoBlend(one, hue, m_colourTwoLerp).WithAlpha(one.a));
}

} // namespace glyph
