/*
 * Packs glyph pictures onto pages in shelves: left to right, then a new shelf above the tallest
 * picture so far, then a new page.
 */
#include "engine/text/GlyphPage.h"

#include <GLES3/gl3.h>

namespace glyph {

GlyphPage::Place GlyphPage::Add(glm::ivec2 size, const uint8_t* rows) {
    // A deque, because pictures keep pointers to their pages and adding a page must not move the
    // others.
    static std::deque<GlyphPage> pages(1);
    std::optional<glm::ivec2> corner = pages.back().Reserve(size);
    // On an empty page this fails, by throwing, only for a picture larger than the page.
    if (!corner)
        corner = pages.emplace_back().Reserve(size).value();

    GlyphPage& page = pages.back();
    for (int y = 0; y < size.y; ++y)
        std::copy_n(rows + y * size.x, size.x, &page.m_texels[(corner->y + y) * SIDE + corner->x]);
    page.SetIsStale();
    return {&page, Rect{glm::vec2(*corner) / float{SIDE}, glm::vec2(size) / float{SIDE}}};
}

std::optional<glm::ivec2> GlyphPage::Reserve(glm::ivec2 size) {
    if (m_pen.x + size.x > SIDE)
        m_pen = {0, m_pen.y + std::exchange(m_shelfHeight, 0)};
    if (m_pen.y + size.y > SIDE)
        return std::nullopt;
    // The extra texel, here and in the pen's step, keeps neighbours apart when the texture is
    // filtered.
    m_shelfHeight = std::max(m_shelfHeight, size.y + 1);
    return std::exchange(m_pen, {m_pen.x + size.x + 1, m_pen.y});
}

void GlyphPage::Upload() {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, SIDE, SIDE, 0, GL_RED, GL_UNSIGNED_BYTE, m_texels.data());
}

} // namespace glyph
