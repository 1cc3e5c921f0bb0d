// Draws card looks into textures, a few in each frame, for the collection, the HUD and a held card's ghost.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/MonoSingleton.h"
#include "rules/records/Cosmetic.h"
#include "rules/words/Tile.h"

#include <deque>

namespace glyph {

class Camera;
class Image;
class RenderTexture;

// One picture, shared by all that ask for the same, and freed with its last holder.
struct Thumbnail {
    struct VisualData {
        bool operator==(const VisualData&) const = default;

        CardSkin m_cardSkin;
        CosmeticColourEffect m_cosmeticColourEffect;
        bool m_shiny;
        // Drawn without its letter and score.
        bool m_preview;
        std::optional<Tile> m_tile;
        glm::ivec2 m_size;
    };

    VisualData m_data;
    // Transparent until it is first drawn.
    std::shared_ptr<RenderTexture> m_texture;
    // After each time it is drawn.
    Signal<> m_rendered;
};

class PreviewRenderer : public MonoSingleton<PreviewRenderer> {
public:
    // The world units that a thumbnail is high. The card is in its middle.
    static constexpr float PICTURE_SIZE = 3.2f;

    static void Describe(ComponentTable<PreviewRenderer>& table);
    // Made on first use, in the scene that outlives the others.
    static PreviewRenderer& Get();

    // A fast device draws eight thumbnails in a frame, and any other two.
    void SetIsFastDevice(bool isFast) { m_isFastDevice = isFast; }

    // Without text, or with no tile, the card is blank. Asking again for one that exists has it drawn afresh.
    std::shared_ptr<Thumbnail> RenderThumbnail(glm::ivec2 size, const PlayerCosmetic& cosmetic, bool renderText,
                                               std::optional<Tile> tile = {});

private:
    struct Entry {
        std::weak_ptr<Thumbnail> m_thumbnail;
        // Inactive between draws.
        Handle<Node> m_card;
    };

    void OnLateUpdate() override;
    Node& BuildCard(const PlayerCosmetic& cosmetic, bool renderText, const std::optional<Tile>& tile);
    void Draw(Node& card, const Thumbnail& thumbnail);

    Handle<Camera> m_camera;
    std::vector<Entry> m_entries;
    std::deque<Entry> m_renderQueue;
    bool m_isFastDevice = false;
};

// Has the image show a blank card of that skin, at a card's own size on the board. All such images share one picture.
void SetupPreviewSprite(Image& image, const PlayerCosmetic& cosmetic);

} // namespace glyph
