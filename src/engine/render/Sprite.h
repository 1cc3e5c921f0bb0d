// A picture of the art. assets/art/icons/coin.svg is the sprite "icons/coin", and the pictures of one folder share a
// texture. The attribute data-slice="left bottom right top" on the svg element gives a sprite its slice borders.
#pragma once

#include "engine/math/Rect.h"

#include <string_view>

namespace glyph {

class Texture;

struct Sprite {
    // Throws std::invalid_argument for a name that the art does not have.
    static const Sprite& Get(std::string_view name);
    // Called as each frame has been listed: lets go of the pages that no frame has drawn from for a while. Each is
    // loaded again before a frame draws from it.
    static void LetGoOfUnusedPages();
    // For a thing that has been hidden and drew from a large page that little else does: the page is let go if the next
    // frame does not draw from it.
    static void LetGoOfPageUnlessDrawn(const Sprite& sprite);
    static size_t CountLoadedPages();

    // For fields of templates.
    struct Name {
        static Name Parse(std::string_view text) { return {text.empty() || text == "none" ? nullptr : &Get(text)}; }
        const Sprite* m_sprite;
    };

    Texture* m_texture = nullptr;
    // Its share of the texture.
    Rect m_uv;
    // In the drawing's own units, as the borders are.
    glm::vec2 m_size{};
    glm::vec2 m_lowBorder{};
    glm::vec2 m_highBorder{};
    // Its pixels, and the share of it outside which all of them are clear.
    glm::vec2 m_pixels{};
    Rect m_lit{Vec2(0), Vec2(1)};
};

} // namespace glyph
