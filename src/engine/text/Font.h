// A typeface: which glyphs a text takes and how they are spaced, and each glyph's picture as a distance field, which
// stays crisp at any size. Lengths are in ems.
#pragma once

#include "engine/math/Rect.h"

#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace glyph {

class Texture;

struct ShapedGlyph {
    uint32_t m_index = 0;
    // The position in the text of the first character that it stands for.
    int m_character = 0;
    float m_advance = 0;
    glm::vec2 m_offset{};
};

struct GlyphPicture {
    // How far a picture reaches beyond the glyph's edge, and so the most that it can be widened or outlined.
    static constexpr float REACH = 10.0f / 64;

    // Null for a glyph that shows nothing.
    Texture* m_page = nullptr;
    // From the pen's place on the baseline.
    Rect m_bounds;
    Rect m_uv;
};

class Font {
public:
    // Each throws AssetError when its file is missing.
    static Font& GetText();
    static Font& GetIcons();
    // The text face, or the fallback face for a character that it lacks.
    static Font& GetFor(char32_t character);

    ~Font();

    // Text is shaped without ligatures, so that characters can be shown and counted one by one.
    std::vector<ShapedGlyph> Shape(std::u32string_view text, bool ligatures = false) const;

    // Made on first use, with no need of a GL context.
    const GlyphPicture& GetPicture(uint32_t glyph);

private:
    struct Face;

    explicit Font(std::string_view name);
    GlyphPicture Rasterise(uint32_t glyph);

    std::unique_ptr<Face> m_face;
    std::unordered_map<uint32_t, GlyphPicture> m_pictures;
};

} // namespace glyph
