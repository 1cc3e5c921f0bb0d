// How a label is drawn: line by line, its shadow, its outline, its letters, and then its sprites and underlines.
#include "engine/render/KeptPaint.h"
#include "engine/render/RoundedBox.h"
#include "engine/render/Sprite.h"
#include "engine/text/GlyphInk.h"
#include "engine/text/Label.h"

namespace glyph {
namespace {

// In ems. The slant is how far an italic leans for each em of height.
constexpr float ITALIC_SLANT = 0.2f;
constexpr float CAPITAL_MIDDLE = 0.35f;
// The underline runs from 0.1 to 0.19 em below the baseline: at size 20, from 2 to 3.8 units.
constexpr float UNDERLINE_TOP = -0.1f;
constexpr float UNDERLINE_THICKNESS = 0.09f;
// How much of a line's box above and below no letter reaches.
constexpr float LINE_AIR = 0.07f;

// Weighs the channels by how bright they look and ignores alpha: pure green gives 0.59 and is
// light, pure red gives 0.3 and is not.
bool GetIsLight(const Colour& colour) {
    return 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b > 0.5f;
}

} // namespace

// Draws one line of a label. It keeps references into the label's caches and reads m_shaped and
// m_fitted unchecked, so GetFitted must run first and nothing may reset either while a Brush
// lives. Label::Paint keeps to this by making each Brush inside its loop over the fitted lines.
class Label::Brush {
public:
    Brush(const Label& label, const Painter& painter, const TextLayout::Line& line)
        : m_label(label), m_painter(painter), m_line(line), m_origin(label.GetLineOrigin(line)),
          m_text(label.m_shaped->m_text), m_glyphs(label.m_shaped->m_glyphs),
          m_places(label.m_fitted->m_layout.m_places), m_end(line.m_end) {
        // Cutting from the end relies on glyphs being in the order of their characters. The origin
        // and width remain those of the full line, so a text revealed bit by bit does not shift.
        while (m_end > line.m_begin && m_glyphs[m_end - 1].m_character >= label.m_maxVisibleCharacters)
            --m_end;
    }

    void Paint() const {
        const float weight = m_label.m_weight;
        // The passes are painted from the back to the front. The shadow is as wide as the outlined
        // letter, not the bare one.
        if (m_label.m_shadow != 0 || m_label.m_shadowBlur > 0)
            PaintGlyphs({.m_weight = weight + m_label.m_outline, .m_blur = m_label.m_shadowBlur}, m_label.m_shadow,
                        m_label.m_shadowColour);
        // A pass of its own, or each letter's outline would bite into the letter before.
        if (m_label.m_outline > 0)
            PaintGlyphs({.m_weight = weight + m_label.m_outline}, 0, m_label.m_outlineColour);
        // With no colour given, each glyph takes the colour of its format.
        PaintGlyphs({.m_weight = weight}, 0, std::nullopt);

        for (int i = m_line.m_begin; i < m_end; ++i) {
            if (GetFormat(i).m_sprite)
                PaintSprite(i);
            // A run starts where the format object changes, so formats are compared by address and
            // not by value. A run that goes on over a line break gets an underline on each line.
            if (GetFormat(i).m_underline && (i == m_line.m_begin || &GetFormat(i - 1) != &GetFormat(i)))
                PaintUnderline(i);
        }
    }

private:
    const TextFormat& GetFormat(int glyph) const { return m_text.GetFormat(m_glyphs[glyph].m_character); }

    Colour GetColour(const TextFormat& format) const {
        const Colour& own = m_label.GetColour();
        if (!format.m_colour)
            return own;
        // Light text is taken to stand on a dark ground. Muted, a highlight goes back to the label's own colour, since
        // only that is sure to stay legible once the colours are gone.
        const Colour& colour = GetIsLight(own) ? format.m_colour->m_onDark : format.m_colour->m_onLight;
        // Alphas multiply, whatever the muting: a highlight of 0.5 on a label of 0.5 is drawn at
        // 0.25, so a fading label takes its highlights with it.
        return Lerp(colour, own, m_painter.GetMuting()).WithAlpha(colour.a * own.a);
    }

    void PaintGlyphs(GlyphInk ink, float fall, const std::optional<Colour>& colour) const {
        const Material& material = m_label.GetMaterialOr(GlyphInk::GetMaterial());
        // Ink spreads past the letters by this much. Sideways the bounds grow by all of it, but
        // above and below the air in the line's box takes up a part. At size 20 with 0.1 em of
        // spread, reach is 2 and air is 1.4 - 2 = -0.6, so only 0.6 is added there.
        const float reach = (ink.m_weight + ink.m_blur / 2) * m_line.m_size;
        const float air = LINE_AIR * m_line.m_size - reach;
        Rect bounds = m_label.GetLineArea(m_line).Inset({air, -reach, air, -reach});
        bounds.m_min.y -= fall * m_line.m_size;
        const float pixelsPerUnit = m_painter.GetPixelsPerUnit().y;

        const Texture* page = nullptr;
        const TextFormat* format = nullptr;
        Vertex vertex{};
        for (int i = m_line.m_begin; i < m_end; ++i) {
            const TextGlyph& glyph = m_glyphs[i];
            const GlyphPicture* picture = glyph.m_font ? &glyph.m_font->GetPicture(glyph.m_index) : nullptr;
            if (!picture || !picture->m_page)
                continue;
            // Begin is called again only when the page changes. The bounds are those of the whole
            // line, so a refusal ends the pass and does not just skip a glyph.
            if (std::exchange(page, picture->m_page) != picture->m_page &&
                !m_painter.Begin(material, picture->m_page, bounds))
                return;
            const float size = m_places[i].m_size;
            // Worked out once for each run of a format, which is enough because glyphs that share
            // a format share a size.
            if (std::exchange(format, &GetFormat(i)) != &GetFormat(i)) {
                const Colour own = GetColour(*format);
                ink.m_colour = m_painter.Pack(colour ? colour->WithAlpha(colour->a * own.a) : own);
                vertex = ink.GetVertex(size * pixelsPerUnit);
            }
            // Half the weight centres the letter in the advance that LayOut widened. It is the
            // label's weight and not the ink's, so the outline pass lies exactly under the
            // letters.
            const Vec2 pen =
                m_origin + Vec2(m_places[i].m_x, 0) + (glyph.m_offset + Vec2(m_label.m_weight / 2, -fall)) * size;
            Quad quad = Painter::MakeQuad({pen + picture->m_bounds.m_min * size, picture->m_bounds.m_size * size},
                                          picture->m_uv, vertex);
            if (format->m_italic) {
                // Leans about the middle of the capitals, so that the letter does not drift
                // sideways: a corner at 0.75 em moves right by 0.08 em, and one on the baseline
                // moves left by 0.07 em.
                for (Vertex& corner : quad)
                    corner.m_position.x += (corner.m_position.y - pen.y - CAPITAL_MIDDLE * size) * ITALIC_SLANT;
            }
            m_painter.Add(quad);
        }
    }

    void PaintSprite(int glyph) const {
        static const Material& SPRITE = *Material::GetShared("sprite");
        const Sprite& sprite = *GetFormat(glyph).m_sprite;
        const TextLayout::Place& place = m_places[glyph];
        // Scaled to the inline height with its proportions kept, so a picture of 64 by 32 comes
        // out twice as wide as it is tall. The height divides here and must not be 0.
        const Vec2 size = sprite.m_size / sprite.m_size.y * INLINE_SPRITE_HEIGHT * place.m_size;
        const Vec2 middle = m_origin + Vec2(place.m_x + place.m_advance / 2, CAPITAL_MIDDLE * place.m_size);
        const Rect area{middle - size / 2.0f, size};
        if (m_painter.Begin(SPRITE, sprite.m_texture, area))
            m_painter.Add(area, sprite.m_uv,
                          {.m_colour = m_painter.Pack(Colour().WithAlpha(GetColour(GetFormat(glyph)).a))});
    }

    // Under the whole run of this format.
    void PaintUnderline(int first) const {
        const TextFormat& format = GetFormat(first);
        int last = first;
        while (last + 1 < m_end && &GetFormat(last + 1) == &format)
            ++last;
        const float size = m_places[first].m_size;
        // The line's width ends at its last glyph that is not blank, so spaces at the end get no
        // underline. A run of only such spaces is left with no width, and the check for an empty
        // area drops it.
        const float right = std::min(m_places[last].m_x + m_places[last].m_advance, m_line.m_width);
        const Rect area =
            Rect::FromCorners(m_origin + Vec2(m_places[first].m_x, (UNDERLINE_TOP - UNDERLINE_THICKNESS) * size),
                              m_origin + Vec2(right, UNDERLINE_TOP * size));
        const Colour own = GetColour(format);
        const Colour colour =
            format.m_underlineColour ? format.m_underlineColour->WithAlpha(format.m_underlineColour->a * own.a) : own;
        if (!area.GetIsEmpty() && m_painter.Begin(RoundedBox::GetMaterial(), nullptr, area))
            RoundedBox{area, area.m_size.y, colour, {}, colour}.Paint(m_painter);
    }

    const Label& m_label;
    const Painter& m_painter;
    const TextLayout::Line& m_line;
    Vec2 m_origin;
    const RichText& m_text;
    const std::vector<TextGlyph>& m_glyphs;
    const std::vector<TextLayout::Place>& m_places;
    // After the last glyph that is visible.
    int m_end;
};

bool Label::AddPaintKey(PaintKey& key) const {
    const bool isShown = !m_text.empty() && GetColour().a > 0;
    key.Add(isShown);
    // Its glyphs and where they lie, which are made anew whenever anything that they are made from has changed.
    if (isShown) {
        // Called for its effect: layouts are made only when asked for, so the version is up to
        // date only after this.
        GetFitted();
        key.Add(m_layoutVersion);
    }
    // These are read while painting, and a change to one of them need not make a new layout, so
    // the version alone would not show it.
    key.Add(m_maxVisibleCharacters).Add(m_align).Add(m_verticalAlign).Add(m_weight).Add(m_outline);
    key.Add(m_outlineColour).Add(m_shadow).Add(m_shadowBlur).Add(m_shadowColour);
    return true;
}

void Label::Paint(const Painter& painter) const {
    if (m_text.empty() || GetColour().a <= 0)
        return;
    for (const TextLayout::Line& line : GetFitted().m_layout.m_lines)
        Brush(*this, painter, line).Paint();
}

} // namespace glyph
