// Colours one part of a card. It blends from one colour to another by a factor that the card drives, and shows the
// result on its node's graphic after every frame. Palette indices are positions in the colour cycle.
#pragma once

#include "engine/math/Colour.h"
#include "engine/math/Oklab.h"
#include "engine/scene/Component.h"

namespace glyph {

class Graphic;
class Material;

class ColourSetter : public Component {
public:
    static void Describe(ComponentTable<ColourSetter>& table);

    // Shows the default colour at once. Only a gradient setter has a use for the material.
    virtual void Initialize(const std::shared_ptr<Material>& material);

    void SetFromColour(int paletteIndex);
    virtual void SetToColour(int paletteIndex);
    virtual void ResetToDefaultColour();
    virtual void ResetFromDefaultColour();
    // Starts the next blend from what is showing.
    virtual void UpdateFromColour();

    float GetT() const { return m_t; }
    void SetT(float t) { m_t = t; }
    int GetFromPaletteIndex() const { return m_fromPaletteIndex; }
    int GetToPaletteIndex() const { return m_toPaletteIndex; }

    // The graphic's order within the card, without and with this part's own offset.
    void SetLayer(int layer);
    void UpdateLayer(int layer) { SetLayer(layer + m_layerOffset); }

    Colour GetColour(int paletteIndex) const;
    Colour Evaluate() const;
    // Shows the blend now, without waiting for the end of the frame.
    virtual void UpdateColour();

protected:
    void OnLateUpdate() override { UpdateColour(); }
    Graphic& GetGraphic();

    int m_paletteDepth = 0;
    Colour m_defaultColour;
    Colour m_fromColour;
    Colour m_toColour;
    int m_fromPaletteIndex = 0;
    int m_toPaletteIndex = 0;
    float m_t = 1;

private:
    // The card's own fade is its node's opacity, which every part inherits.
    float m_alpha = 1;
    int m_layerOffset = 0;
    // How far a text is pulled towards white at the palest depth, and towards ink at the darkest.
    float m_textLerpAmount = 0.75f;
    bool m_ignoreColours = false;
    Handle<Graphic> m_graphic;
    // A text's pull towards white or ink, which stays the same while the card rests.
    OklabBlend m_textBlend;
};

// Feeds shaders/card.frag two colours: the part's own, and one that leans towards the next hue of the cycle.
class ColourSetterPaletteGradient : public ColourSetter {
public:
    static void Describe(ComponentTable<ColourSetterPaletteGradient>& table);

    void Initialize(const std::shared_ptr<Material>& material) override;
    void SetToColour(int paletteIndex) override;
    void ResetToDefaultColour() override;
    void ResetFromDefaultColour() override;
    void UpdateFromColour() override;
    void UpdateColour() override;

private:
    Colour GetDefault() const;

    int m_paletteShiftOffset = 1;
    int m_matchedPaletteDepth = 2;
    int m_defaultPaletteDepth = 0;
    float m_colourTwoLerp = 0.6f;
    bool m_defaultToCurrentColour = false;
    // Both colours stay the same while the card rests.
    OklabBlend m_hueBlend;
    OklabBlend m_twoBlend;
};

} // namespace glyph
