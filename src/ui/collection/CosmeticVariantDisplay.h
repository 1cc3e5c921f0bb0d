// The pickers among the looks of the selected skin: a card's colour effect and shine, or a background's effect.
#pragma once

#include "engine/math/Colour.h"
#include "rules/records/Cosmetic.h"
#include "ui/framework/UIButton.h"

namespace glyph {

class Image;
class Label;

// Colours the graphic on its node from the game's palettes.
class ColourPaletteImage : public Component {
public:
    static void Describe(ComponentTable<ColourPaletteImage>& table);

    const Colour& GetColour(int paletteIndex) const;
    void SetColour(const Colour& colour);
    void SetPalette(int index) { SetColour(GetColour(index)); }

private:
    // By the palette's own order, or else by the order that matches take their colours in.
    bool m_useManualColour = true;
    int m_shadeIndex = 0;
};

class CosmeticVariantDisplay : public UIButton {
public:
    // The variant is any skin in this picker's effect.
    virtual void Initialize(const Cosmetic& variant) = 0;
    // The same skin in this picker's effect. Null for a cosmetic of the other category.
    virtual std::shared_ptr<Cosmetic> GetAppliedEffect(const Cosmetic& cosmetic) const = 0;
    virtual std::string GetDescription() const = 0;

    // Hides it unless it applies to that look.
    void Refresh(const Cosmetic& current);

private:
    void OnClick() override;
};

class CosmeticCardVariantDisplay : public CosmeticVariantDisplay {
public:
    static void Describe(ComponentTable<CosmeticCardVariantDisplay>& table);

    void Initialize(const Cosmetic& variant) override;
    std::shared_ptr<Cosmetic> GetAppliedEffect(const Cosmetic& cosmetic) const override;
    std::string GetDescription() const override;

private:
    Handle<Image> m_effectImage;
    Handle<Node> m_shinyVisual;
    PlayerCosmetic m_playerCosmetic;
};

class CosmeticBackgroundVariantDisplay : public CosmeticVariantDisplay {
public:
    static void Describe(ComponentTable<CosmeticBackgroundVariantDisplay>& table);

    void Initialize(const Cosmetic& variant) override;
    std::shared_ptr<Cosmetic> GetAppliedEffect(const Cosmetic& cosmetic) const override;
    std::string GetDescription() const override { return ToString(m_effect); }

private:
    void OnUpdate() override;

    std::vector<Handle<ColourPaletteImage>> m_colourPaletteImages;
    Handle<Label> m_nameText;
    BackgroundEffectType m_effect = BackgroundEffectType::NORMAL;
    // The radiant look is this many seconds into its blend from this entry to the next.
    int m_paletteIndex = 0;
    float m_blendTime = 0;
};

// Tries the selected card in one colour effect, keeping its shine.
class SetCosmeticEffectButton : public UIButton {
public:
    static void Describe(ComponentTable<SetCosmeticEffectButton>& table);

    void SetSelected(bool isSelected);

private:
    void OnClick() override;

    CosmeticColourEffect m_effect = CosmeticColourEffect::NORMAL;
};

} // namespace glyph
