/*
 * Turns parsed text into glyphs and sets them in lines. ShapeText comes first and depends on the
 * text alone, so its glyphs, measured in ems, can serve many layouts. LineBreaker then scales each
 * glyph, finds where each line ends and stacks the lines downwards from a y of 0, so baselines are
 * negative. Lines hold ranges of glyph indices, and places run parallel to the glyphs.
 */
#include "engine/text/TextLayout.h"

#include "engine/render/Sprite.h"

namespace glyph {
namespace {

// A text that is given exactly its preferred width must not wrap for a rounding error.
constexpr float WIDTH_TOLERANCE = 1.0005f;

// Null for what no font draws.
Font* GetFont(const RichText& text, size_t character) {
    const bool drawn = text.m_characters[character] != '\n' && !text.GetFormat(character).m_sprite;
    return drawn ? &Font::GetFor(text.m_characters[character]) : nullptr;
}

void AppendRun(const RichText& text, size_t begin, size_t end, Font& font, std::vector<TextGlyph>& glyphs) {
    for (ShapedGlyph glyph : font.Shape(std::u32string_view(text.m_characters).substr(begin, end - begin))) {
        // Shape counts from the start of the run that it is given, so the start is added to get a
        // position in the whole text.
        glyph.m_character += static_cast<int>(begin);
        // Centres the glyph in its cell: an advance of 0.5 in a cell of 0.8 moves it right by
        // 0.15. A glyph with no advance gets no cell.
        if (const float cell = text.GetFormat(glyph.m_character).m_monospace; cell > 0 && glyph.m_advance > 0)
            glyph.m_offset.x += (cell - std::exchange(glyph.m_advance, cell)) / 2;
        glyphs.push_back({glyph, &font});
    }
}

class LineBreaker {
public:
    LineBreaker(const RichText& text, std::span<const TextGlyph> glyphs, const TextLayout::Options& options)
        : m_text(text), m_glyphs(glyphs), m_options(options), m_count(static_cast<int>(glyphs.size())) {}

    TextLayout Run() {
        for (const TextGlyph& glyph : m_glyphs) {
            const TextFormat& format = m_text.GetFormat(glyph.m_character);
            // Shrinking applies to sizes from tags as well: at a shrink of 0.5, a tag's size of 20
            // gives 10, and 80% of a label's 16 gives 6.4.
            const float size = format.m_size.value_or(m_options.m_size) * format.m_scale * m_options.m_shrink;
            m_layout.m_places.push_back(
                {0, glyph.m_advance > 0 ? (glyph.m_advance + m_options.m_tracking) * size : 0, size});
        }
        int begin = 0;
        // The body runs even with no glyphs, so a layout has at least one line, which the caret
        // methods of Label rely on.
        do {
            const int end = FindLineEnd(begin);
            AddLine(std::exchange(begin, end), end);
        } while (begin < m_count);
        // A final line feed belongs to the line it ends. This adds the empty line after it, where
        // a caret can stand.
        if (m_count > 0 && GetCharacter(m_count - 1) == '\n')
            AddLine(m_count, m_count);
        return std::move(m_layout);
    }

private:
    char32_t GetCharacter(int glyph) const { return m_text.m_characters[m_glyphs[glyph].m_character]; }
    bool GetIsBlank(int glyph) const { return GetCharacter(glyph) == ' ' || GetCharacter(glyph) == '\n'; }

    // After a space, or a hyphen within a word: not the one of "-5" or of "->".
    bool GetCanBreakBefore(int glyph) const {
        // Needs a glyph before this one. "well-known" may break after its hyphen, but "3-5" may
        // not, since digits come before 'A'.
        return GetIsBlank(glyph - 1) ||
               (GetCharacter(glyph - 1) == '-' && glyph > 1 && !GetIsBlank(glyph - 2) && GetCharacter(glyph) >= 'A');
    }

    // Within a word too long for its line, as a link: after a slash, a question mark or an ampersand.
    bool GetIsJoint(int glyph) const {
        const char32_t before = GetCharacter(glyph - 1);
        return before == '/' || before == '?' || before == '&';
    }

    int FindLineEnd(int begin) {
        float x = 0;
        // While these equal begin, no such place has been found in this line.
        int lastBreak = begin;
        int lastJoint = begin;
        for (int i = begin; i < m_count; ++i) {
            if (GetCharacter(i) == '\n')
                return i + 1;
            x += m_layout.m_places[i].m_advance;
            // Blanks may hang past the edge, and a glyph with no advance is not parted from the
            // one before. The first glyph is taken however narrow the width, so each call moves
            // on.
            if (i == begin || GetIsBlank(i) || m_layout.m_places[i].m_advance == 0)
                continue;
            if (GetCanBreakBefore(i))
                lastBreak = lastJoint = i;
            else if (GetIsJoint(i))
                lastJoint = i;
            // With a width of 10 and advances of 3, "ab cd" reaches 12 at the c. The last break is
            // just before it, so the line ends after the space.
            if (m_options.m_width > 0 && x > m_options.m_width * WIDTH_TOLERANCE) {
                if (lastBreak == begin && lastJoint != begin)
                    return lastJoint;
                // A break at a joint returns above and does not count as a split. Once set, the
                // mark stays for the whole layout, and GetFitted takes it as a reason to shrink.
                m_layout.m_splitsWord |= lastBreak == begin;
                return lastBreak == begin ? i : lastBreak;
            }
        }
        return m_count;
    }

    void AddLine(int begin, int end) {
        // An empty line has no glyph to give it a size, so it takes the label's own.
        TextLayout::Line line{begin, end, 0, 0, begin == end ? m_options.m_size * m_options.m_shrink : 0};
        float x = 0;
        for (int i = begin; i < end; ++i) {
            TextLayout::Place& place = m_layout.m_places[i];
            place.m_x = x;
            x += place.m_advance;
            line.m_size = std::max(line.m_size, place.m_size);
            // Blanks at the end are left out of the width, so they do not push a centred or
            // right-aligned line aside.
            if (!GetIsBlank(i))
                line.m_width = x;
        }
        line.m_baseline = -line.m_size * TEXT_ASCENT;
        if (!m_layout.m_lines.empty()) {
            const TextLayout::Line& above = m_layout.m_lines.back();
            line.m_baseline =
                above.m_baseline + (line.m_baseline - above.m_size * TEXT_DESCENT) * m_options.m_lineSpacing;
        }
        // Each line overwrites the height, and the last one leaves the distance from 0 down to the
        // foot of its descent.
        m_layout.m_size = {std::max(m_layout.m_size.x, line.m_width), line.m_size * TEXT_DESCENT - line.m_baseline};
        m_layout.m_lines.push_back(line);
    }

    const RichText& m_text;
    std::span<const TextGlyph> m_glyphs;
    const TextLayout::Options& m_options;
    int m_count;
    TextLayout m_layout;
};

} // namespace

std::vector<TextGlyph> ShapeText(const RichText& text) {
    std::vector<TextGlyph> glyphs;
    // The step makes begin the old end and puts end one past it: after a run from 0 to 5, begin is
    // 5 and end is 6.
    for (size_t begin = 0, end = 1; begin < text.m_characters.size(); begin = end++) {
        if (Font* font = GetFont(text, begin)) {
            while (end < text.m_characters.size() && GetFont(text, end) == font)
                ++end;
            AppendRun(text, begin, end, *font, glyphs);
            continue;
        }
        // A line feed gets an entry too, with no font, because LineBreaker sees characters only
        // through their glyphs.
        TextGlyph& glyph = glyphs.emplace_back();
        glyph.m_character = static_cast<int>(begin);
        if (const Sprite* sprite = text.GetFormat(begin).m_sprite)
            glyph.m_advance = INLINE_SPRITE_HEIGHT * sprite->m_size.x / sprite->m_size.y + 2 * INLINE_SPRITE_MARGIN;
    }
    return glyphs;
}

TextLayout TextLayout::Make(const RichText& text, std::span<const TextGlyph> glyphs, const Options& options) {
    return LineBreaker(text, glyphs, options).Run();
}

} // namespace glyph
