// A text, with the tags of engine/text/Markup.h. It is shaped when the text changes and set in lines when its rectangle
// does. A label with no size is a single place that its lines are aligned about.
#pragma once

#include "engine/render/Graphic.h"
#include "engine/text/TextLayout.h"

#include <limits>

namespace glyph {

NAMED_ENUM(TextAlign, LEFT, CENTRE, RIGHT);
NAMED_ENUM(TextVerticalAlign, TOP, MIDDLE, BOTTOM);

class Label : public Graphic {
public:
    static constexpr int ALL_CHARACTERS = std::numeric_limits<int>::max();

    static void Describe(ComponentTable<Label>& table);

    const std::string& GetText() const { return m_text; }
    void SetText(std::string_view text);
    // Off, tags are shown as they are written: for what the player types.
    void SetRichText(bool isRichText);
    // The characters shown, with no tags. An inline sprite is one character. All positions below count these.
    const std::u32string& GetParsedText() const { return GetShaped().m_text.m_characters; }
    // The same in UTF-8, less the sprites.
    std::string GetPlainText() const;

    float GetFontSize() const { return m_fontSize; }
    void SetFontSize(float size) { SetLayoutField(m_fontSize, size); }
    // A text that does not fit shrinks, as far as this. 0 for never.
    void SetMinFontSize(float size) { SetLayoutField(m_minFontSize, size); }
    // The size after any shrinking.
    float GetShownFontSize() const { return m_fontSize * GetFitted().m_shrink; }
    void SetWrap(bool wrap) { SetLayoutField(m_wrap, wrap); }
    void SetVerticalAlign(TextVerticalAlign align) { SetLayoutField(m_verticalAlign, align); }

    // The rest keep their place, unseen.
    int GetMaxVisibleCharacters() const { return m_maxVisibleCharacters; }
    void SetMaxVisibleCharacters(int count) { m_maxVisibleCharacters = count; }

    // At the full font size: the width without wrapping, and the height when wrapped to a width.
    float GetPreferredWidth() const override;
    float GetPreferredHeight(float width) const override;
    // Even at its smallest it runs out of the rectangle. It is still drawn whole.
    bool GetIsOverflowing() const { return !GetFitted().m_fits; }
    int GetLineCount() const { return static_cast<int>(GetFitted().m_layout.m_lines.size()); }
    // In the node's space: what its lines cover, which may be far less than its box. Empty with no text.
    Rect GetTextBounds() const;

    // The id of the link there, if there is one.
    std::optional<std::string> FindLink(Vec2 worldPoint) const;
    // In the node's space: a line's height and no width, before that character or after the last.
    Rect GetCaretRect(int character) const;
    int FindCaret(Vec2 worldPoint) const;

    void Paint(const Painter& painter) const override;

protected:
    bool AddPaintKey(PaintKey& key) const override;

private:
    struct Shaped {
        RichText m_text;
        std::vector<TextGlyph> m_glyphs;
    };

    struct Fitted {
        Vec2 m_box;
        float m_shrink;
        TextLayout m_layout;
        bool m_fits;
    };

    class Brush;

    template <class T>
    void SetLayoutField(T& field, const T& value) {
        if (SetMeasured(field, value))
            ForgetLayout();
    }
    void ForgetLayout();
    const Shaped& GetShaped() const;
    const Fitted& GetFitted() const;
    TextLayout LayOut(float width, float shrink) const;
    Fitted TryFit(Vec2 box, float shrink) const;
    // The start of its baseline, in the node's space.
    Vec2 GetLineOrigin(const TextLayout::Line& line) const;
    Rect GetLineArea(const TextLayout::Line& line) const;

    std::string m_text;
    bool m_isRichText = true;
    float m_fontSize = 16;
    float m_minFontSize = 0;
    bool m_wrap = true;
    float m_lineSpacing = 1;
    TextAlign m_align = TextAlign::CENTRE;
    TextVerticalAlign m_verticalAlign = TextVerticalAlign::MIDDLE;
    int m_maxVisibleCharacters = ALL_CHARACTERS;
    // From here on, lengths are in ems. The weight thickens every stroke on each side.
    float m_weight = 0;
    float m_tracking = 0;
    // The width of every character, where the markup gives none. 0 for each its own.
    float m_monospace = 0;
    float m_outline = 0;
    Colour m_outlineColour{0, 0, 0, 1};
    // How far the shadow falls, and the width of its soft edge.
    float m_shadow = 0;
    float m_shadowBlur = 0;
    Colour m_shadowColour{0.05f, 0.03f, 0.16f, 0.45f};

    mutable std::optional<Shaped> m_shaped;
    mutable std::optional<Fitted> m_fitted;
    // Counts the times that either of those was made.
    mutable uint32_t m_layoutVersion = 0;
    mutable std::optional<float> m_preferredWidth;
    // The width last asked about, and the height for it.
    mutable std::optional<Vec2> m_preferredForWidth;
};

} // namespace glyph
