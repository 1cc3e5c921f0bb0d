#include "board/groups/PlayerNamePlate.h"

#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/looks/CameraController.h"
#include "core/Strings.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "engine/text/Icon.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "engine/ui/ScreenShape.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

// The plate's own units, which are the interface's, to the row's.
constexpr float PLATE_SCALE = 0.06f;

} // namespace

REGISTER_COMPONENT(PlayerNamePlate);

void PlayerNamePlate::Describe(ComponentTable<PlayerNamePlate>& table) {
    table.Field("iconOffsetX", &PlayerNamePlate::m_iconOffsetX)
        .Field("heightOffset", &PlayerNamePlate::m_heightOffset)
        .Field("additionalTextSizeReduction", &PlayerNamePlate::m_additionalTextSizeReduction)
        .Field("landscapeSize", &PlayerNamePlate::m_landscapeSize)
        .Ref("background", &PlayerNamePlate::m_backgroundSprite)
        .Ref("iconParent", &PlayerNamePlate::m_iconParent)
        .Ref("name", &PlayerNamePlate::m_playerNameText)
        .Ref("level", &PlayerNamePlate::m_levelText)
        .Ref("mode", &PlayerNamePlate::m_modeIcon);
}

void PlayerNamePlate::Initialize(int playerIndex) {
    m_animator = GetNode().Require<Animator>();
    m_playerIndex = playerIndex;
    const GamePlayer* player = GetState().GetPlayer(playerIndex);
    const PlayerEntry* entry = player && player->m_playerEntry ? &*player->m_playerEntry : nullptr;
    const std::string name = playerIndex == GetState().GetYourPlayerIndex() ? "You"
                             : entry                                        ? entry->GetDisplayName()
                                                                            : "";
    m_playerNameText->SetText(EscapeMarkup(Trim(name).empty() ? UNKNOWN_PLAYER_NAME : name));
    m_levelText->SetText(entry ? fmt::format("Lvl: {}", entry->m_level) : "");
    // The level stands on a tab of its own, which a seat with no player leaves out.
    m_levelText->GetNode().GetParent()->SetActive(entry != nullptr);
}

// The shape of the picture that the board is drawn into: the display's, or a highlight video's while one is drawn, so
// that a video as wide as it is tall keeps the plates beside the hands, clear of the score over them.
bool PlayerNamePlate::GetIsDrawnWide(const Display& display) const {
    const Camera& camera = GetAnimatedState().GetGameStateManager().GetCameraController().GetCamera();
    if (const std::shared_ptr<RenderTexture>& picture = camera.GetTargetTexture())
        return picture->GetSize().x >= picture->GetSize().y;
    return display.GetIsLandscape();
}

void PlayerNamePlate::OnLateUpdate() {
    const GamePlayer* player = GetState().GetPlayer(m_playerIndex);
    const bool isYours = m_playerIndex == GetState().GetYourPlayerIndex();
    // A seat that no one has taken yet has no mode to show. A player who has not chosen yet plays by the advanced rules
    // until they choose.
    m_modeIcon->GetNode().GetParent()->SetActive(player || isYours);
    m_modeIcon->SetIcon(player && GetIsZenMode(player->m_gameMode) ? "spa" : "flash_on");
    m_animator->SetBool("display", GetAnimatedState().GetAnimatedActivePlayerIndex() == m_playerIndex);

    // Under the player's own hand and over the partner's, as wide as the hand, on a tall screen; on a wide one, of a
    // set width, at the hand's left end. The mode sits at the plate's right end, and the name runs up to it.
    const CardGroupVisualizer& hand = GetNode().GetParent()->Require<CardGroupVisualizer>();
    const Display& display = World::Get().GetDisplay();
    const bool isLandscape = GetIsDrawnWide(display);
    const float width = isLandscape ? m_landscapeSize : hand.GetBodyWidth();
    const float iconX = width / 2 - m_iconOffsetX;
    GetNode().SetScale(Vec2(1));
    GetNode().SetSizeDelta({width, GetNode().GetSizeDelta().y});
    GetNode().SetLocalPosition(isLandscape ? Vec2(hand.GetBodyMiddle() - (width + hand.GetBodyWidth()) / 2, 0)
                                           : Vec2(hand.GetBodyMiddle(), isYours ? m_heightOffset.x : m_heightOffset.y));
    m_backgroundSprite->SetSizeDelta({width / PLATE_SCALE, m_backgroundSprite->GetSizeDelta().y});
    m_iconParent->SetAnchoredPosition({iconX / PLATE_SCALE, 0});
    Node& name = m_playerNameText->GetNode();
    name.SetSizeDelta({(2 * iconX - m_additionalTextSizeReduction) / PLATE_SCALE, name.GetSizeDelta().y});
    name.SetAnchoredPosition({-m_iconOffsetX / PLATE_SCALE, 0});
    m_playerNameText->SetVerticalAlign(
        !isLandscape && !isYours && GetHasTopSafeArea(display) ? TextVerticalAlign::BOTTOM : TextVerticalAlign::MIDDLE);
}

} // namespace glyph
