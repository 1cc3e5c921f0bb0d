#include "board/groups/PlayerNamePlate.h"

#include "board/game/AnimatedState.h"
#include "board/groups/CardGroupVisualizer.h"
#include "core/Strings.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "engine/text/Icon.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

// World units between the plate and its hand.
constexpr float GAP = 0.3f;

} // namespace

REGISTER_COMPONENT(PlayerNamePlate);

void PlayerNamePlate::Describe(ComponentTable<PlayerNamePlate>& table) {
    table.Ref("name", &PlayerNamePlate::m_playerNameText)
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
}

void PlayerNamePlate::OnLateUpdate() {
    const GamePlayer* player = GetState().GetPlayer(m_playerIndex);
    const bool isYours = m_playerIndex == GetState().GetYourPlayerIndex();
    const bool hasMode = player && player->m_gameMode != GameMode::UNDECIDED;
    // A seat that no one has taken yet has no mode to show.
    m_modeIcon->GetNode().GetParent()->SetActive(player || isYours);
    m_modeIcon->SetIcon(!hasMode ? "person" : GetIsZenMode(player->m_gameMode) ? "spa" : "flash_on");
    m_animator->SetBool("display", GetAnimatedState().GetAnimatedActivePlayerIndex() == m_playerIndex);

    const Node& row = *GetNode().GetParent();
    const Rect hand = row.Require<CardGroupVisualizer>().GetWorldBounds();
    GetNode().SetScale(1.0f / row.GetScale());
    const Vec2 reach = (hand.m_size + GetNode().GetSize()) / 2.0f + GAP;
    GetNode().SetWorldPosition(hand.GetCentre() + (World::Get().GetDisplay().GetIsLandscape()
                                                       ? Vec2(-reach.x, 0)
                                                       : Vec2(0, isYours ? -reach.y : reach.y)));
}

} // namespace glyph
