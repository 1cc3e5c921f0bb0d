// An image of a cosmetic, for the interface: a card look's thumbnail, or a piece of a background. It asks for a picture
// as sharp as its rectangle needs, fades it in when it arrives, and keeps a shiny look moving.
#pragma once

#include "board/looks/PreviewRenderer.h"
#include "engine/render/Image.h"

namespace glyph {

class CosmeticPreview : public Image {
public:
    // With no tile a card is blank.
    void Show(const Cosmetic& cosmetic, std::optional<Tile> tile = {});
    const std::optional<Tile>& GetTile() const { return m_tile; }

private:
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnPreviewRender();

    std::optional<PlayerCosmetic> m_card;
    std::optional<Tile> m_tile;
    std::shared_ptr<Thumbnail> m_thumbnail;
    Connection m_whenRendered;
    // Real seconds since the first picture of this cosmetic came.
    std::optional<float> m_fadeTime;
};

} // namespace glyph
