/*
 * Paints a sprite or a texture over a node's rectangle: whole, sliced by its borders, tiled, or
 * filled in part. Paint works out the area, begins one thing with the painter, and hands a Brush
 * to the code for the mode. The brush turns shares of the picture, from 0 to 1, into quads with
 * both their place in the area and their place on the texture. Whatever Paint reads from the
 * image's own fields must also be in AddPaintKey, or old quads would be given again after a
 * change.
 */
#include "engine/render/Image.h"

#include "engine/render/KeptPaint.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentTable.h"

#include <numbers>

namespace glyph {
namespace {

constexpr Rect WHOLE{Vec2(0), Vec2(1)};
// More tiles than this along a side are too small to see.
constexpr float MAX_TILES = 128;

Rect GetPart(const Rect& whole, const Rect& share) {
    return {whole.GetPoint(share.m_min), whole.m_size * share.m_size};
}

// Where a picture drawn whole over the area lights anything: the share of it that is not clear, and as far round it as
// sampling reaches at the level of detail that it is drawn at, where each texel blends those of the level below.
Rect GetLitArea(const Painter& painter, const Sprite& sprite, const Rect& area) {
    constexpr int LAST_LEVEL = 4;
    constexpr float LEVEL_BIAS = -0.4f;
    if (sprite.m_lit.GetIsEmpty())
        return {};
    const Vec2 pixels = area.m_size * painter.GetPixelsPerUnit();
    // Without a size on both sides the divisions and the logarithm below mean nothing, so the
    // whole area is taken.
    if (!glm::all(glm::greaterThan(pixels, Vec2(0))) || !glm::all(glm::greaterThan(sprite.m_pixels, Vec2(0))))
        return area;
    // A sprite 256 texels wide over 64 pixels has 4 texels a pixel, so the detail is 2 - 0.4 =
    // 1.6, the level 3, and the reach 17 texels, about 0.066 of its width.
    const Vec2 texelsAPixel = sprite.m_pixels / pixels;
    const float detail = std::log2(std::max(texelsAPixel.x, texelsAPixel.y)) + LEVEL_BIAS;
    // A level more than the nearest, for the driver's own rounding.
    const int level = std::clamp(static_cast<int>(std::floor(detail + 0.5f)) + 1, 0, LAST_LEVEL);
    const Vec2 reach = Vec2(static_cast<float>((2 << level) + 1)) / sprite.m_pixels;
    const Vec2 low = glm::max(sprite.m_lit.m_min - reach, Vec2(0));
    const Vec2 high = glm::min(sprite.m_lit.GetMax() + reach, Vec2(1));
    return GetPart(area, Rect::FromCorners(low, high));
}

} // namespace

// Maps shares of the picture onto parts of the image's area.
class Image::Brush {
public:
    Brush(const Painter& painter, const Rect& area, const Rect& uv, const Vertex& ink)
        : m_painter(painter), m_area(area), m_uv(uv), m_ink(ink) {}

    void Add(const Rect& part, const Rect& share) const {
        // Empty parts are usual here: a border of no width, a fill of 0, or a tile that only
        // touches the area's edge.
        if (!part.GetIsEmpty())
            Add(Painter::MakeQuad(part, GetPart(m_uv, share), m_ink));
    }
    void Add(const Rect& share) const { Add(GetPart(m_area, share), share); }

    // A fan of eighths, each of which ends on one side of the rectangle.
    void AddSector(float share) const {
        // Turns run clockwise from the top. Dividing by the longer side of the ray pushes it out
        // to the edge: 0.125 turns gives the corner (1, 1), and 0.25 gives (1, 0.5).
        const auto onEdge = [](float turns) {
            const float angle = turns * 2 * std::numbers::pi_v<float>;
            const Vec2 ray(std::sin(angle), std::cos(angle));
            return 0.5f + 0.5f * ray / std::max(std::abs(ray.x), std::abs(ray.y));
        };
        constexpr float EIGHTH = 0.125f;
        // A share of 0.3 takes three steps, ending at 0.125, 0.25 and 0.3. The corners fall on
        // ends of steps, so no step cuts across one.
        for (float from = 0; from < share; from += EIGHTH) {
            const Vertex last = GetCorner(onEdge(std::min(from + EIGHTH, share)));
            // The last corner is given twice, which makes a triangle of the quad.
            Add(Quad{GetCorner(Vec2(0.5f)), GetCorner(onEdge(from)), last, last});
        }
    }

private:
    Vertex GetCorner(Vec2 share) const {
        Vertex corner = m_ink;
        corner.m_position = m_area.GetPoint(share);
        corner.m_uv = m_uv.GetPoint(share);
        return corner;
    }

    void Add(Quad quad) const {
        // The local place is measured over the whole area and not over the quad, so a shader sees
        // one unbroken range across slices, tiles and sectors. Paint turns away an empty area,
        // which would divide by zero here.
        for (Vertex& corner : quad)
            corner.m_local = (corner.m_position - m_area.m_min) / m_area.m_size;
        m_painter.Add(quad);
    }

    const Painter& m_painter;
    Rect m_area;
    Rect m_uv;
    Vertex m_ink;
};

REGISTER_COMPONENT(Image);

void Image::Describe(ComponentTable<Image>& table) {
    table.Inherit<Graphic>()
        .Field<Sprite::Name>("sprite", [](Image& image, Sprite::Name name) { image.SetSprite(name.m_sprite); })
        .Field("mode", &Image::m_mode)
        .Field("fill", &Image::SetFill)
        .Field("uv", &Image::m_uv)
        .Field("keepAspect", &Image::m_keepAspect)
        .Field("unitScale", &Image::SetUnitScale)
        .Field("tileOffset", &Image::m_tileOffset);
}

Vec2 Image::GetPreferredSize() const {
    return m_sprite ? m_sprite->m_size * m_uv.m_size * m_unitScale : Vec2(0);
}

Rect Image::GetArea() const {
    const Rect& rect = GetNode().GetRect();
    // A texture goes before the sprite. Only the ratio of the sides matters: a shape of 200 by 100
    // in a rectangle of 100 by 100 is scaled by 0.5, to 100 by 50 in the middle.
    const Vec2 shape = m_texture ? Vec2(m_texture->GetSize()) * m_uv.m_size : GetPreferredSize();
    if (!m_keepAspect || shape.x <= 0 || shape.y <= 0)
        return rect;
    const Vec2 size = shape * std::min(rect.m_size.x / shape.x, rect.m_size.y / shape.y);
    return Rect::FromCentre(rect.GetCentre(), size);
}

bool Image::AddPaintKey(PaintKey& key) const {
    // The texture's size is added beside its address, because GetArea depends on it and it could
    // differ under the same address.
    key.Add(m_sprite).Add(m_texture.get()).Add(m_texture ? m_texture->GetSize() : glm::ivec2()).Add(m_mode).Add(m_uv);
    key.Add(m_tileOffset).Add(m_fill).Add(m_unitScale).Add(m_keepAspect);
    return true;
}

void Image::Paint(const Painter& painter) const {
    static const Material& SPRITE = *Material::GetShared("sprite");
    // With a texture set there is no sprite, so the sliced and tiled modes, which need one, end up
    // drawing the whole picture.
    const Sprite* sprite = m_texture ? nullptr : m_sprite;
    Texture* texture = sprite ? sprite->m_texture : m_texture.get();
    const Rect area = GetArea();
    const bool isPlain = m_mode == ImageMode::PLAIN || (m_mode == ImageMode::SLICED && sprite &&
                                                        sprite->m_lowBorder + sprite->m_highBorder == Vec2(0));
    // Its own material may show what the picture does not.
    const bool isLitOnly =
        sprite && isPlain && !GetMaterial() && m_uv.m_min == WHOLE.m_min && m_uv.m_size == WHOLE.m_size;
    // A material of its own may need no picture.
    if ((!texture && !GetMaterial()) || GetColour().a <= 0 || area.GetIsEmpty() ||
        !painter.Begin(GetMaterialOr(SPRITE), texture, isLitOnly ? GetLitArea(painter, *sprite, area) : area))
        return;

    // Begin is the last thing asked above, so nothing is begun for an image that is then left out.
    // The image's own uv is a share of the sprite's part of the texture, and so is nested within
    // it.
    const Brush brush(painter, area, sprite ? GetPart(sprite->m_uv, m_uv) : m_uv, GetInk(painter, GetColour()));
    if (m_mode == ImageMode::SLICED && sprite && sprite->m_lowBorder + sprite->m_highBorder != Vec2(0))
        PaintSliced(brush, area);
    else if (m_mode == ImageMode::TILED && sprite)
        PaintTiled(brush, area);
    else if (m_mode == ImageMode::FILL_HORIZONTAL)
        brush.Add(Rect{Vec2(0), {m_fill, 1}});
    else if (m_mode == ImageMode::FILL_VERTICAL)
        brush.Add(Rect{Vec2(0), {1, m_fill}});
    else if (m_mode == ImageMode::FILL_RADIAL)
        brush.AddSector(m_fill);
    else
        brush.Add(WHOLE);
}

void Image::PaintSliced(const Brush& brush, const Rect& area) const {
    const Vec2 low = m_sprite->m_lowBorder;
    const Vec2 high = m_sprite->m_highBorder;
    // Borders that do not fit are squeezed.
    const Vec2 scale = glm::min(Vec2(m_unitScale), area.m_size / glm::max(low + high, 1e-6f));
    // Borders of 30 and 30 in a width of 40, at a unit scale of 1, are scaled by 0.667 to 20 each,
    // which leaves the middle no width. Each axis is squeezed by itself.
    const Vec2 cuts[] = {area.m_min, area.m_min + low * scale, area.GetMax() - high * scale, area.GetMax()};
    // The shares use the borders unscaled, so a squeezed border still shows all of its picture.
    const Vec2 shares[] = {Vec2(0), low / m_sprite->m_size, 1.0f - high / m_sprite->m_size, Vec2(1)};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const auto getCell = [x, y](const Vec2* lines) {
                return Rect::FromCorners({lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y});
            };
            brush.Add(getCell(cuts), getCell(shares));
        }
    }
}

void Image::PaintTiled(const Brush& brush, const Rect& area) const {
    // The lower bound keeps the loops short, and keeps a sprite of no size from dividing by zero.
    const Vec2 tile = glm::max(GetPreferredSize(), area.m_size / MAX_TILES);
    const Vec2 offset = glm::fract(m_tileOffset);
    // The grid is anchored at the origin of the node's space, not at the area's corner. With tiles
    // of 10, no offset and an area from -5 to 25, tiles -1 to 2 are drawn. The floor matters below
    // zero, where a plain cast would round -0.5 up to 0 and lose the first tile.
    const glm::ivec2 first(glm::floor(area.m_min / tile + offset));
    const glm::ivec2 last(glm::floor(area.GetMax() / tile + offset));
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            const Vec2 corner = (Vec2(x, y) - offset) * tile;
            const Rect part = Rect::FromCorners(corner, (Vec2(x + 1, y + 1) - offset) * tile).Intersect(area);
            // A tile cut by the edge shows only the matching share: tile -1 in that example keeps
            // -5 to 0, which is the share from 0.5 with a size of 0.5.
            brush.Add(part, {(part.m_min - corner) / tile, part.m_size / tile});
        }
    }
}

} // namespace glyph
