// Sets a rich text in lines. Shaping is done once, for all sizes; breaking it into lines is cheap enough to be tried
// at several sizes and widths.
#pragma once

#include "engine/text/Font.h"
#include "engine/text/Markup.h"

namespace glyph {

struct TextGlyph : ShapedGlyph {
    // Null for an inline sprite and a line feed.
    Font* m_font = nullptr;
};

// An inline sprite's height, and the space on each side of it, in ems.
constexpr float INLINE_SPRITE_HEIGHT = 1.1f;
constexpr float INLINE_SPRITE_MARGIN = 0.08f;

// The text face's reach above and below the baseline, in ems.
constexpr float TEXT_ASCENT = 0.975f;
constexpr float TEXT_DESCENT = 0.275f;

std::vector<TextGlyph> ShapeText(const RichText& text);

// The origin is the top left of the text, so baselines are negative.
struct TextLayout {
    struct Options {
        float m_size = 16;
        // Scales every size, those that tags give too.
        float m_shrink = 1;
        // Where lines wrap. 0 for nowhere.
        float m_width = 0;
        // A multiple of the face's own line height.
        float m_lineSpacing = 1;
        // Added to every advance, in ems.
        float m_tracking = 0;
    };

    struct Place {
        float m_x;
        float m_advance;
        float m_size;
    };

    struct Line {
        // Positions among the glyphs. A line ends after the spaces or the line feed that it broke at.
        int m_begin;
        int m_end;
        // Without those spaces.
        float m_width;
        float m_baseline;
        // The size of its largest character.
        float m_size;
    };

    static TextLayout Make(const RichText& text, std::span<const TextGlyph> glyphs, const Options& options);

    // One for each glyph.
    std::vector<Place> m_places;
    // Never empty.
    std::vector<Line> m_lines;
    glm::vec2 m_size{};
    // A word was wider than a whole line.
    bool m_splitsWord = false;
};

} // namespace glyph
