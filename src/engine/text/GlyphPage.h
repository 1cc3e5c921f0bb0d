// A one-channel texture that fills up with glyphs, shelf by shelf, as they are first shown.
#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

#include <optional>

namespace glyph {

class GlyphPage : public Texture {
public:
    struct Place {
        GlyphPage* m_page;
        Rect m_uv;
    };

    // Copies a picture, given bottom row first, onto the newest page or a new one.
    static Place Add(glm::ivec2 size, const uint8_t* rows);

private:
    static constexpr int SIDE = 1024;

    std::optional<glm::ivec2> Reserve(glm::ivec2 size);
    void Upload() override;

    std::vector<uint8_t> m_texels = std::vector<uint8_t>(SIDE * SIDE);
    glm::ivec2 m_pen{};
    int m_shelfHeight = 0;
};

} // namespace glyph
