// Shows a sprite, or what a camera drew into a render texture.
#pragma once

#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

namespace glyph {

class RenderTexture;

// PLAIN stretches the sprite, and SLICED stretches only what lies between its borders, if it has any. TILED repeats it
// from the pivot outwards. The FILL modes show a share of it: from the left, from the bottom, or clockwise from the
// top.
NAMED_ENUM(ImageMode, PLAIN, SLICED, TILED, FILL_HORIZONTAL, FILL_VERTICAL, FILL_RADIAL);

class Image : public Graphic {
public:
    static void Describe(ComponentTable<Image>& table);

    const Sprite* GetSprite() const { return m_sprite; }
    void SetSprite(const Sprite* sprite) { SetMeasured(m_sprite, sprite); }
    // Throws std::invalid_argument for a name that the art does not have.
    void SetSprite(std::string_view name) { SetSprite(Sprite::Name::Parse(name).m_sprite); }

    // While there is one, it is shown instead of the sprite.
    const std::shared_ptr<RenderTexture>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<RenderTexture> texture) { m_texture = std::move(texture); }

    void SetMode(ImageMode mode) { m_mode = mode; }
    void SetFill(float share) { m_fill = Clamp01(share); }
    // The share of the picture that is shown.
    void SetUvRect(const Rect& uv) { m_uv = uv; }
    // Fits the picture within the rectangle, centred.
    void SetKeepAspect(bool keepAspect) { m_keepAspect = keepAspect; }
    // The node's units to one of the drawing's, which sizes borders and tiles.
    void SetUnitScale(float scale) { SetMeasured(m_unitScale, scale); }
    // Slides the tiles left and down, in tiles.
    void SetTileOffset(Vec2 offset) { m_tileOffset = offset; }

    float GetPreferredWidth() const override { return GetPreferredSize().x; }
    float GetPreferredHeight(float) const override { return GetPreferredSize().y; }
    void Paint(const Painter& painter) const override;

protected:
    bool AddPaintKey(PaintKey& key) const override;

private:
    class Brush;

    Vec2 GetPreferredSize() const;
    Rect GetArea() const;
    void PaintSliced(const Brush& brush, const Rect& area) const;
    void PaintTiled(const Brush& brush, const Rect& area) const;

    const Sprite* m_sprite = nullptr;
    std::shared_ptr<RenderTexture> m_texture;
    ImageMode m_mode = ImageMode::SLICED;
    Rect m_uv{Vec2(0), Vec2(1)};
    Vec2 m_tileOffset{0};
    float m_fill = 1;
    float m_unitScale = 1;
    bool m_keepAspect = false;
};

} // namespace glyph
