#include "board/looks/CosmeticPreview.h"

#include "board/looks/Backdrop.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"

namespace glyph {
namespace {

constexpr float FADE_IN_TIME = 0.3f;
// Sizes go in steps, so that an image that is being scaled does not ask for a new picture in every frame.
constexpr int SIDE_STEP = 32;
constexpr int MAX_SIDE = 512;

} // namespace

REGISTER_COMPONENT(CosmeticPreview);

void CosmeticPreview::Show(const Cosmetic& cosmetic, std::optional<Tile> tile) {
    if (m_card && m_card->GetIsSame(cosmetic) && m_tile == tile)
        return;
    m_card.reset();
    m_tile = std::move(tile);
    m_thumbnail.reset();
    m_whenRendered.reset();
    m_fadeTime.reset();
    SetTexture(nullptr);

    if (const auto* background = dynamic_cast<const BackgroundCosmetic*>(&cosmetic)) {
        Backdrop::ShowSample(*this, *background);
        SetAlpha(1);
    } else {
        m_card = dynamic_cast<const PlayerCosmetic&>(cosmetic);
        SetSprite(nullptr);
        SetMaterial(nullptr);
        SetUvRect({Vec2(0), Vec2(1)});
        SetKeepAspect(true);
        SetAlpha(0);
    }
}

void CosmeticPreview::OnLateUpdate() {
    if (!m_card)
        return;
    if (m_fadeTime) {
        *m_fadeTime += Time::GetRealDelta();
        SetAlpha(SmoothStep(*m_fadeTime / FADE_IN_TIME));
    }

    const Rect bounds = GetNode().GetWorldBounds();
    const float pixels = std::min({bounds.m_size.x, bounds.m_size.y, float{MAX_SIDE}});
    const int shown = m_thumbnail ? m_thumbnail->m_data.m_size.x : 0;
    const int side = std::max(shown, static_cast<int>(std::ceil(pixels / SIDE_STEP)) * SIDE_STEP);
    const auto isUnmasked = [this](Vec2 point) { return Mask::GetIsUnmasked(GetNode(), point); };
    const bool isOnScreen =
        !bounds.Intersect({Vec2(0), World::Get().GetDisplay().m_size}).GetIsEmpty() &&
        std::ranges::any_of(std::array{bounds.m_min, bounds.GetCentre(), bounds.GetMax()}, isUnmasked);
    if (isOnScreen && (side > shown || m_card->UpdatePreviewEveryFrame()))
        m_thumbnail = PreviewRenderer::Get().RenderThumbnail(glm::ivec2(side), *m_card, true, m_tile);
    if (isOnScreen && side > shown)
        m_whenRendered = m_thumbnail->m_rendered.Connect([this] { OnPreviewRender(); });
}

void CosmeticPreview::OnPreviewRender() {
    SetTexture(m_thumbnail->m_texture);
    m_fadeTime = m_fadeTime.value_or(0);
    if (!GetIsActiveAndEnabled())
        OnDisable();
}

// A fade that nobody would see is skipped. A background's page is large, and the screens that show a sample of one
// seldom come back, so its page goes with the sample unless the board draws from it.
void CosmeticPreview::OnDisable() {
    if (const Sprite* sample = GetSprite(); sample && !m_card)
        Sprite::LetGoOfPageUnlessDrawn(*sample);
    if (m_fadeTime) {
        m_fadeTime = FADE_IN_TIME;
        SetAlpha(1);
    }
}

} // namespace glyph
