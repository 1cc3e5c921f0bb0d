// A label's text and its measures. LabelPaint.cpp draws it.
#include "engine/text/Label.h"

#include "core/Utf8.h"
#include "engine/scene/ComponentTable.h"

namespace glyph {
namespace {

constexpr float BOLD_WEIGHT = 0.014f;
// Each step halves the range of scales still in doubt. From a size of 16 down to a least size of
// 8, the scales run from 0.5 to 1, and seven halvings leave a doubt of 0.5 / 128, about 0.004.
constexpr int SHRINK_STEPS = 7;
// A line's box is this much taller than its letters, in ems, and may stick out by as much.
constexpr float HEIGHT_SLACK = 0.25f;
constexpr float WIDTH_SLACK = 0.02f;

} // namespace

REGISTER_COMPONENT(Label);

void Label::Describe(ComponentTable<Label>& table) {
    // Makes a setter that goes through SetLayoutField, for a field that LayOut reads. Fields given
    // below as plain data members, such as align or outline, are not read by LayOut.
    const auto measured = [](float Label::*field) {
        return [field](Label& label, float value) { label.SetLayoutField(label.*field, value); };
    };
    // "bold" and "weight" write the same m_weight, so whichever is set later holds, and setting
    // bold to false makes it 0.
    table.Inherit<Graphic>()
        .Field("text", &Label::SetText)
        .Field("richText", &Label::SetRichText)
        .Field("fontSize", &Label::SetFontSize)
        .Field("minFontSize", &Label::SetMinFontSize)
        .Field("wrap", &Label::SetWrap)
        .Field<float>("lineSpacing", measured(&Label::m_lineSpacing))
        .Field("align", &Label::m_align)
        .Field("verticalAlign", &Label::m_verticalAlign)
        .Field<bool>("bold",
                     [](Label& label, bool bold) { label.SetLayoutField(label.m_weight, bold ? BOLD_WEIGHT : 0); })
        .Field<float>("weight", measured(&Label::m_weight))
        .Field<float>("tracking", measured(&Label::m_tracking))
        .Field<float>("monospace",
                      [](Label& label, float cell) {
                          label.m_shaped.reset();
                          label.SetLayoutField(label.m_monospace, cell);
                      })
        .Field("outline", &Label::m_outline)
        .Field("outlineColour", &Label::m_outlineColour)
        .Field("shadow", &Label::m_shadow)
        .Field("shadowBlur", &Label::m_shadowBlur)
        .Field("shadowColour", &Label::m_shadowColour);
}

void Label::SetText(std::string_view text) {
    if (text == m_text)
        return;
    SetLayoutField(m_text, std::string(text));
    // ForgetLayout does not drop this, so it goes here, and the next GetShaped parses and shapes
    // the new text.
    m_shaped.reset();
}

void Label::SetRichText(bool isRichText) {
    SetLayoutField(m_isRichText, isRichText);
    // Dropped even if the value is the same, since m_shaped goes in any case. FindLink and the
    // painting code read m_shaped directly after GetFitted, which returns early while it holds a
    // fit.
    m_fitted.reset();
    m_shaped.reset();
}

std::string Label::GetPlainText() const {
    std::u32string characters = GetParsedText();
    // Done while the text is UTF-32, where a sprite is one element. The result is in bytes and
    // lacks the sprites, so character positions do not index it.
    std::erase(characters, RichText::SPRITE_CHARACTER);
    return EncodeUtf8(characters);
}

// Keeps m_shaped: its advances are in ems, so a new size, wrap, spacing or tracking only sets the
// same glyphs in new lines.
void Label::ForgetLayout() {
    m_fitted.reset();
    m_preferredWidth.reset();
    m_preferredForWidth.reset();
}

const Label::Shaped& Label::GetShaped() const {
    if (!m_shaped) {
        ++m_layoutVersion;
        m_shaped = Shaped{RichText::Parse(m_text, m_isRichText)};
        if (m_monospace > 0) {
            // Must come before ShapeText, which turns a format's cell width into advances. A width
            // from the markup wins: with 0.6 on the label and 0.8em in an mspace tag, the tagged
            // characters get 0.8.
            for (TextFormat& format : m_shaped->m_text.m_formats)
                format.m_monospace = format.m_monospace > 0 ? format.m_monospace : m_monospace;
        }
        m_shaped->m_glyphs = ShapeText(m_shaped->m_text);
    }
    return *m_shaped;
}

// A width of 0 means no wrapping, which is also how m_wrap being off is passed on. The weight is
// added to the tracking to make room for the thicker strokes, and PaintGlyphs moves each letter by
// half of it to centre it.
TextLayout Label::LayOut(float width, float shrink) const {
    return TextLayout::Make(GetShaped().m_text, GetShaped().m_glyphs,
                            {m_fontSize, shrink, m_wrap ? width : 0, m_lineSpacing, m_tracking + m_weight});
}

float Label::GetPreferredWidth() const {
    if (!m_preferredWidth)
        m_preferredWidth = LayOut(0, 1).m_size.x;
    return *m_preferredWidth;
}

float Label::GetPreferredHeight(float width) const {
    // Only one width is remembered, so asking about two widths in turn lays the text out each
    // time.
    if (!m_preferredForWidth || m_preferredForWidth->x != width)
        m_preferredForWidth = Vec2(width, LayOut(width, 1).m_size.y);
    return m_preferredForWidth->y;
}

Label::Fitted Label::TryFit(Vec2 box, float shrink) const {
    TextLayout layout = LayOut(box.x, shrink);
    // The slack grows with the letters: at size 16 and a shrink of 0.5, a text may be 0.16 wider
    // and 2 taller than its box.
    const Vec2 needed = layout.m_size - Vec2(WIDTH_SLACK, HEIGHT_SLACK) * m_fontSize * shrink;
    // A side of 0 or less sets no limit, so a label with no size fits without shrinking.
    const bool fits = (box.x <= 0 || needed.x <= box.x) && (box.y <= 0 || needed.y <= box.y);
    return {box, shrink, std::move(layout), fits};
}

const Label::Fitted& Label::GetFitted() const {
    const Vec2 box = GetNode().GetSize();
    if (m_fitted && m_fitted->m_box == box)
        return *m_fitted;

    // A split word is a reason to shrink, but it does not make m_fits false.
    const auto isGood = [](const Fitted& fitted) { return fitted.m_fits && !fitted.m_layout.m_splitsWord; };
    ++m_layoutVersion;
    m_fitted = TryFit(box, 1);
    if (isGood(*m_fitted) || m_minFontSize <= 0 || m_minFontSize >= m_fontSize)
        return *m_fitted;
    // The least size is tried first and kept even if it is not good, so there is a fit to return.
    // If it is good, m_fitted holds the largest scale found good and tooLarge the upper end of the
    // search: after 0.5 comes 0.75, then 0.875 or 0.625.
    m_fitted = TryFit(box, m_minFontSize / m_fontSize);
    float tooLarge = 1;
    for (int step = 0; step < SHRINK_STEPS && isGood(*m_fitted); ++step) {
        Fitted middle = TryFit(box, (m_fitted->m_shrink + tooLarge) / 2);
        if (isGood(middle))
            m_fitted = std::move(middle);
        else
            tooLarge = middle.m_shrink;
    }
    return *m_fitted;
}

// Needs m_fitted, so callers go through GetFitted first. Y points up: text at the top hangs from
// the upper edge, and text at the bottom is raised by its whole height. The order of the enums
// gives the shares: left, centre and right are 0, 0.5 and 1, while top, middle and bottom are 1,
// 0.5 and 0.
Vec2 Label::GetLineOrigin(const TextLayout::Line& line) const {
    const Vec2 share(static_cast<int>(m_align) / 2.0f, 1 - static_cast<int>(m_verticalAlign) / 2.0f);
    const float height = m_fitted->m_layout.m_size.y;
    return GetNode().GetRect().GetPoint(share) +
           Vec2(-line.m_width * share.x, height * (1 - share.y) + line.m_baseline);
}

Rect Label::GetLineArea(const TextLayout::Line& line) const {
    return {GetLineOrigin(line) - Vec2(0, line.m_size * TEXT_DESCENT),
            {line.m_width, line.m_size * (TEXT_ASCENT + TEXT_DESCENT)}};
}

Rect Label::GetTextBounds() const {
    std::optional<Rect> bounds;
    for (const TextLayout::Line& line : GetFitted().m_layout.m_lines) {
        const Rect area = GetLineArea(line);
        bounds = bounds
                     ? Rect::FromCorners(glm::min(bounds->m_min, area.m_min), glm::max(bounds->GetMax(), area.GetMax()))
                     : area;
    }
    return bounds.value_or(Rect{});
}

std::optional<std::string> Label::FindLink(Vec2 worldPoint) const {
    const Vec2 point = GetNode().ToLocal(worldPoint);
    const TextLayout& layout = GetFitted().m_layout;
    for (const TextLayout::Line& line : layout.m_lines) {
        const Rect area = GetLineArea(line);
        for (int i = line.m_begin; i < line.m_end && area.Contains(point); ++i) {
            // Places run from left to right, so the first glyph whose right edge reaches the point
            // decides the answer, link or not.
            if (point.x - area.m_min.x > layout.m_places[i].m_x + layout.m_places[i].m_advance)
                continue;
            const int character = m_shaped->m_glyphs[i].m_character;
            const int link = character < m_maxVisibleCharacters ? m_shaped->m_text.GetFormat(character).m_link : -1;
            return link >= 0 ? std::optional(m_shaped->m_text.m_links[link]) : std::nullopt;
        }
    }
    return std::nullopt;
}

Rect Label::GetCaretRect(int character) const {
    const TextLayout& layout = GetFitted().m_layout;
    const auto& glyphs = m_shaped->m_glyphs;
    // The first glyph at or after the character, so a character with no glyph of its own takes the
    // place of the next one. Past the end, this is the number of glyphs.
    const int glyph = std::ranges::lower_bound(glyphs, character, {}, &TextGlyph::m_character) - glyphs.begin();
    // The last line that begins at or before the glyph. There is one even with no text, since a
    // layout has at least one line and the first begins at 0.
    const auto& line = *std::prev(std::ranges::upper_bound(layout.m_lines, glyph, {}, &TextLayout::Line::m_begin));
    float x = 0;
    for (int i = line.m_begin; i < glyph; ++i)
        x += layout.m_places[i].m_advance;
    const Rect area = GetLineArea(line);
    return {area.m_min + Vec2(x, 0), {0, area.m_size.y}};
}

int Label::FindCaret(Vec2 worldPoint) const {
    const Vec2 point = GetNode().ToLocal(worldPoint);
    const TextLayout& layout = GetFitted().m_layout;
    const auto last = std::prev(layout.m_lines.end());
    // Lines run from the top down. A point above them all takes the first line, and one below them
    // all falls through to the last.
    const auto line = std::find_if(layout.m_lines.begin(), last, [&](const TextLayout::Line& candidate) {
        return point.y >= GetLineArea(candidate).m_min.y;
    });
    const float x = point.x - GetLineOrigin(*line).x;
    // The place after a line's last glyph belongs to the next line.
    const int end = line == last ? line->m_end : line->m_end - 1;
    int glyph = line->m_begin;
    // The caret goes to the nearer side of a glyph: for one from 10 to 18, an x of 13 stops before
    // it and 15 passes it.
    while (glyph < end && x > layout.m_places[glyph].m_x + layout.m_places[glyph].m_advance / 2)
        ++glyph;
    return glyph < std::ssize(m_shaped->m_glyphs) ? m_shaped->m_glyphs[glyph].m_character : GetParsedText().size();
}

} // namespace glyph
