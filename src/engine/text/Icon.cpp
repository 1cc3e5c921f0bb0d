/*
 * Shows one glyph of the icon font. A name is parsed into a glyph index when it is set, and Paint
 * fits that glyph's distance field into the node's rectangle.
 */
#include "engine/text/Icon.h"

#include "core/Utf8.h"
#include "engine/render/KeptPaint.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/GlyphInk.h"

namespace glyph {
namespace {

// Takes the sharpness off the icons' corners, to go with the round letters.
constexpr float ICON_WEIGHT = 0.008f;

} // namespace

// The font spells each icon as a ligature of its name.
Icon::Name Icon::Name::Parse(std::string_view text) {
    if (text.empty())
        return {};
    const std::vector<ShapedGlyph> glyphs = Font::GetIcons().Shape(DecodeUtf8(text), true);
    // A known name collapses into one glyph. A single letter is one glyph without any ligature,
    // and index 0 is the font's missing glyph, so both are refused.
    if (glyphs.size() != 1 || text.size() == 1 || glyphs.front().m_index == 0)
        RefuseValue(text, "the name of an icon");
    return {std::string(text), glyphs.front().m_index};
}

REGISTER_COMPONENT(Icon);

void Icon::Describe(ComponentTable<Icon>& table) {
    table.Inherit<Graphic>()
        .Field<Name>("icon", [](Icon& icon, const Name& name) { icon.SetMeasured(icon.m_name, name); })
        .Field<float>("iconSize", [](Icon& icon, float size) { icon.SetMeasured(icon.m_iconSize, size); });
}

void Icon::SetIcon(std::string_view name) {
    // An unchanged name skips the shaping. Parse runs before anything is stored, so a refused name
    // leaves the old icon in place.
    if (name != m_name.m_text)
        SetMeasured(m_name, Name::Parse(name));
}

bool Icon::AddPaintKey(PaintKey& key) const {
    key.Add(m_name.m_glyph).Add(m_iconSize);
    return true;
}

void Icon::Paint(const Painter& painter) const {
    if (m_name.m_glyph == 0 || GetColour().a <= 0)
        return;
    const Rect& rect = GetNode().GetRect();
    // The em is the shorter side: a 40 by 30 rectangle gives a centred box of 30.
    const float size = rect.GetIsEmpty() ? m_iconSize : std::min(rect.m_size.x, rect.m_size.y);
    const Rect box{rect.GetCentre() - size / 2, Vec2(size)};
    const GlyphPicture& picture = Font::GetIcons().GetPicture(m_name.m_glyph);
    if (!picture.m_page || !painter.Begin(GetMaterialOr(GlyphInk::GetMaterial()), picture.m_page, box))
        return;
    const GlyphInk ink{.m_colour = painter.Pack(GetColour()), .m_weight = ICON_WEIGHT};
    // The picture's bounds are in ems and the box is one em wide, so 0.5 em in a box of 30 is
    // drawn 15 wide.
    painter.Add({box.GetPoint(picture.m_bounds.m_min), picture.m_bounds.m_size * size}, picture.m_uv,
                ink.GetVertex(size * painter.GetPixelsPerUnit().y));
}

} // namespace glyph
