/*
 * Draws the wall with two images, so that the old skin can fade out over the new one. SetCosmetic
 * swaps the skins and restarts the fade, SetPalette restarts the blend of tints, and the update
 * advances both clocks. The blended tint reaches the live wall only in Place, so Place has to be
 * called in every frame while a blend runs.
 */
#include "board/looks/Backdrop.h"

#include "board/looks/ColourPaletteVariations.h"
#include "board/looks/LookNames.h"
#include "engine/math/Oklab.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"

namespace glyph {
namespace {

constexpr float EFFECT_STRENGTH = 0.4f;
constexpr float CROSS_FADE_TIME = 0.1f;
constexpr float COLOUR_TRANSITION_TIME = 0.3f;
constexpr int TINT_DEPTH = 2;
// The art repeats this often in a period, which goes by the view's width.
constexpr float TILES_IN_PORTRAIT = 2;
constexpr float TILES_IN_LANDSCAPE = 4;
constexpr Rect SAMPLE_AREA{{0.04f, 0.48f}, {0.5f, 0.5f}};
// A sample is small and stands among brighter things, so it is lit more than the wall itself.
constexpr float SAMPLE_LIGHT = 0.45f;

const Colour& GetEntryColour(int entry) {
    return ColourPaletteVariations::Get().GetColour(entry, TINT_DEPTH);
}

} // namespace

float GetEffectStrength(const BackgroundCosmetic& cosmetic) {
    return cosmetic.m_effect == BackgroundEffectType::NORMAL ? 0 : EFFECT_STRENGTH;
}

REGISTER_COMPONENT(Backdrop);

void Backdrop::Describe(ComponentTable<Backdrop>& table) {
    table.Ref("wall", &Backdrop::m_wall).Ref("oldWall", &Backdrop::m_oldWall);
}

const Sprite& Backdrop::GetSprite(BackgroundSkin skin) {
    return Sprite::Get("backgrounds/" + GetLookName(skin) + "/wall");
}

void Backdrop::ShowSample(Image& image, const BackgroundCosmetic& cosmetic) {
    const bool isRadiant = cosmetic.m_effect == BackgroundEffectType::RADIANT;
    image.SetSprite(&GetSprite(cosmetic.m_skin));
    image.SetUvRect(SAMPLE_AREA);
    image.SetKeepAspect(true);
    image.SetMaterial(Material::GetShared(isRadiant ? "backdrop SAMPLE RAINBOW" : "backdrop SAMPLE"));
    // A radiant wall's colours wander with the clock.
    image.SetMovesWithTime(isRadiant);
    image.SetColourTwo(GetEntryColour(cosmetic.GetColourPaletteIndex()));
    image.SetValues({GetEffectStrength(cosmetic), SAMPLE_LIGHT, 0, 0});
}

void Backdrop::OnCreate() {
    SetCosmetic(GetDefaultBackground(), false);
}

void Backdrop::SetCosmetic(const BackgroundCosmetic& cosmetic, bool animate) {
    const Sprite* sprite = &GetSprite(cosmetic.m_skin);
    // The outgoing wall takes its sprite, tint and strength before the live one changes below.
    // Place tints only the live wall, so the old one keeps its colour while it fades. If the
    // sprite stays the same, there is no fade, even when the effect differs.
    if (animate && sprite != m_wall->GetSprite()) {
        m_oldWall->SetSprite(m_wall->GetSprite());
        m_oldWall->SetColourTwo(GetTint());
        m_oldWall->SetValues({m_strength, 0, 0, 0});
        m_oldWall->SetAlpha(1);
        m_fadeTime = 0;
    }
    m_strength = GetEffectStrength(cosmetic);
    m_wall->SetSprite(sprite);
    m_wall->SetValues({m_strength, 0, 0, 0});
}

void Backdrop::SetPalette(int entry, bool animate) {
    if (entry == m_toPalette)
        return;
    m_fromPalette = std::exchange(m_toPalette, entry);
    // Without animation the clock starts at the end of the blend, so GetTint gives the new colour
    // at once.
    m_paletteTime = animate ? 0 : COLOUR_TRANSITION_TIME;
}

void Backdrop::Place(Vec2 size, float period, Vec2 offset) {
    GetNode().SetSizeDelta(size);
    // Both tile counts are whole numbers, so an offset that wraps from 1 to 0 moves the art by
    // whole tiles and shows no jump. With a period of 10 in landscape, a tile is 10 / 4 = 2.5
    // units high, and an offset of 0.5 slides the art by 2 tiles.
    const float tiles = size.x > size.y ? TILES_IN_LANDSCAPE : TILES_IN_PORTRAIT;
    for (Image* wall : {m_wall.Get(), m_oldWall.Get()}) {
        if (wall->GetSprite())
            wall->SetUnitScale(period / tiles / wall->GetSprite()->m_size.y);
        wall->SetTileOffset(offset * tiles);
    }
    m_wall->SetColourTwo(GetTint());
}

Colour Backdrop::GetTint() const {
    return OklabLerp(GetEntryColour(m_fromPalette), GetEntryColour(m_toPalette),
                     SmoothStep(m_paletteTime / COLOUR_TRANSITION_TIME));
}

// On real time, since a look can be changed while the game is paused.
void Backdrop::OnUpdate() {
    m_paletteTime += Time::GetRealDelta();
    m_fadeTime += Time::GetRealDelta();
    if (m_oldWall->GetColour().a > 0)
        m_oldWall->SetAlpha(1 - SmoothStep(m_fadeTime / CROSS_FADE_TIME));
}

} // namespace glyph
