// The room behind the board and the menus: an endless wall that scrolls, takes a tint, and darkens towards the edges.
#pragma once

#include "engine/render/Image.h"
#include "rules/records/Cosmetic.h"

namespace glyph {

// How much of the palette's colour a background takes.
float GetEffectStrength(const BackgroundCosmetic& cosmetic);

class Backdrop : public Component {
public:
    static void Describe(ComponentTable<Backdrop>& table);

    // The wall of a skin, which tiles both ways. An unknown skin gives the default one.
    static const Sprite& GetSprite(BackgroundSkin skin);
    // Has any image show a square of that background, in its effect's colour.
    static void ShowSample(Image& image, const BackgroundCosmetic& cosmetic);

    // With animate, a change of skin is a short cross-fade.
    void SetCosmetic(const BackgroundCosmetic& cosmetic, bool animate);
    // An entry of the full palette.
    void SetPalette(int entry, bool animate);
    // Covers that size. The pattern is `period` units square, and is slid by the offset, in periods.
    void Place(Vec2 size, float period, Vec2 offset);

    Colour GetTint() const;

private:
    void OnCreate() override;
    void OnUpdate() override;

    Handle<Image> m_wall;
    // The skin before, fading out over the new one.
    Handle<Image> m_oldWall;
    float m_fadeTime = 0;
    float m_strength = 0;
    int m_fromPalette = 0;
    int m_toPalette = 0;
    float m_paletteTime = 0;
};

} // namespace glyph
