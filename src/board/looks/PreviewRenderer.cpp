/*
 * Keeps one hidden card for each distinct thumbnail and draws the queued ones into their textures
 * late in the frame. RenderThumbnail finds or creates an entry and queues it, and OnLateUpdate
 * draws from the front of the queue within a budget. The entries hold their thumbnails weakly, so
 * the callers decide how long a picture lives; once the last one lets go, the next late update
 * destroys its card.
 */
#include "board/looks/PreviewRenderer.h"

#include "board/looks/CardLook.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"

namespace glyph {
namespace {

constexpr int DRAWS_PER_FRAME = 2;
constexpr int DRAWS_PER_FAST_FRAME = 8;
constexpr glm::ivec2 PREVIEW_SPRITE_PIXELS{256};

} // namespace

REGISTER_COMPONENT(PreviewRenderer);

void PreviewRenderer::Describe(ComponentTable<PreviewRenderer>& table) {
    table.Ref("camera", &PreviewRenderer::m_camera);
}

PreviewRenderer& PreviewRenderer::Get() {
    return Exists() ? Instance() : Instantiate<PreviewRenderer>("PreviewRenderer", World::Get().GetPersistentScene());
}

// Nothing is drawn here, so a caller has time to connect to m_rendered before a new picture is
// first drawn. The caller must keep the returned pointer, or the request lapses.
std::shared_ptr<Thumbnail> PreviewRenderer::RenderThumbnail(glm::ivec2 size, const PlayerCosmetic& cosmetic,
                                                            bool renderText, std::optional<Tile> tile) {
    const Thumbnail::VisualData data{
        cosmetic.m_cardSkin, cosmetic.m_cosmeticColourEffect, cosmetic.m_shiny, !renderText, tile, size};
    const auto isIt = [&data](const Entry& entry) {
        const auto thumbnail = entry.m_thumbnail.lock();
        return thumbnail && thumbnail->m_data == data;
    };
    if (const auto known = std::ranges::find_if(m_entries, isIt); known != m_entries.end()) {
        // A thumbnail that is already waiting is not queued twice, so asking in every frame does
        // not make the queue grow.
        if (std::ranges::none_of(m_renderQueue, isIt))
            m_renderQueue.push_back(*known);
        return known->m_thumbnail.lock();
    }
    auto thumbnail = std::make_shared<Thumbnail>(data, std::make_shared<RenderTexture>(size));
    m_renderQueue.push_back(m_entries.emplace_back(thumbnail, BuildCard(cosmetic, renderText, tile)));
    return thumbnail;
}

Node& PreviewRenderer::BuildCard(const PlayerCosmetic& cosmetic, bool renderText, const std::optional<Tile>& tile) {
    CardLook& look = CardLook::Create(GetNode(), cosmetic);
    // The tile's text is escaped so that its characters are shown and not read as markup.
    look.GetLetter().SetText(tile ? EscapeMarkup(tile->m_value) : "");
    look.GetScore().SetText(tile ? std::to_string(tile->m_score) : "");
    if (!renderText) {
        for (Label* label : look.GetNode().GetComponentsInChildren<Label>())
            label->GetNode().SetActive(false);
    }
    look.GetNode().SetActive(false);
    return look.GetNode();
}

void PreviewRenderer::OnLateUpdate() {
    // Only a real draw uses up the budget. With a budget of 2 and two lapsed requests at the
    // front, four entries are taken and two are drawn.
    for (int left = m_isFastDevice ? DRAWS_PER_FAST_FRAME : DRAWS_PER_FRAME; left > 0 && !m_renderQueue.empty();) {
        const Entry entry = m_renderQueue.front();
        m_renderQueue.pop_front();
        if (const auto thumbnail = entry.m_thumbnail.lock()) {
            Draw(*entry.m_card, *thumbnail);
            --left;
        }
    }
    // The queue may still hold a copy of an entry removed here. Its thumbnail has expired too, so
    // the loop above skips it before touching the destroyed card.
    std::erase_if(m_entries, [](const Entry& entry) {
        if (entry.m_thumbnail.expired())
            entry.m_card->Destroy();
        return entry.m_thumbnail.expired();
    });
}

void PreviewRenderer::Draw(Node& card, const Thumbnail& thumbnail) {
    // The card is active just for this one render, so that no other camera shows it and no other
    // thumbnail catches it.
    card.SetActive(true);
    // The orthographic size is half the height of the view: 1.6 for a picture 3.2 units high.
    m_camera->SetOrthographicSize(PICTURE_SIZE / 2);
    m_camera->SetSubject(card);
    m_camera->SetTargetTexture(thumbnail.m_texture);
    m_camera->Render();
    m_camera->SetTargetTexture(nullptr);
    card.SetActive(false);
    // Listeners are told last, when the texture is filled and the camera has let go of it.
    thumbnail.m_rendered.Emit();
}

void SetupPreviewSprite(Image& image, const PlayerCosmetic& cosmetic) {
    // Everything but the skin stays at its default, so cosmetics that differ only in colour effect
    // or shine ask for the same thumbnail.
    PlayerCosmetic plain;
    plain.m_cardSkin = cosmetic.m_cardSkin;
    const auto thumbnail = PreviewRenderer::Get().RenderThumbnail(PREVIEW_SPRITE_PIXELS, plain, false);
    // The image holds the whole thumbnail through its texture, so that the next card finds it.
    image.SetTexture(std::shared_ptr<RenderTexture>(thumbnail, thumbnail->m_texture.get()));
    image.GetNode().SetSizeDelta(Vec2(PreviewRenderer::PICTURE_SIZE));
}

} // namespace glyph
