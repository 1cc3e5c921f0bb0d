/*
 * Passes a player's details to the labels and the animator, and fits the strips to the camera's
 * view. The labels and the animator are optional, so a setter skips one that is absent. The strips
 * are fitted in every late update, so they follow a camera that changes its shape or size.
 */
#include "board/looks/BoardVisual.h"

#include "board/looks/CameraController.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "rules/records/PlayerEntry.h"

namespace glyph {

REGISTER_COMPONENT(BoardVisual);

void BoardVisual::Describe(ComponentTable<BoardVisual>& table) {
    table.OptionalRef("mode", &BoardVisual::m_modeText)
        .OptionalRef("name", &BoardVisual::m_nameText)
        .OptionalRef("level", &BoardVisual::m_levelText)
        .OptionalRef("active", &BoardVisual::m_activePlayerAnimator)
        .Ref("widen", &BoardVisual::m_scaleTargets);
}

void BoardVisual::SetGameMode(GameMode gameMode) const {
    if (m_modeText)
        m_modeText->SetText(gameMode == GameMode::UNDECIDED ? "" : GetIsZenMode(gameMode) ? "Zen" : "Advanced");
}

void BoardVisual::SetPlayer(const PlayerEntry& player) const {
    // Escaped, so that markup characters in a name are shown as plain text.
    if (m_nameText)
        m_nameText->SetText(EscapeMarkup(player.m_displayName));
    if (m_levelText)
        m_levelText->SetText(fmt::format("Level {}", player.m_level));
}

void BoardVisual::SetIsActivePlayer(bool isActive) const {
    if (m_activePlayerAnimator)
        m_activePlayerAnimator->SetBool("display", isActive);
}

void BoardVisual::OnLateUpdate() {
    const CameraController* camera = CameraController::Find();
    if (!camera)
        return;
    for (Node* target : m_scaleTargets) {
        // The camera's width is half of the view: at 9, a strip becomes 18 wide and keeps its
        // height.
        if (target)
            target->SetSizeDelta({2 * camera->GetCameraWidth(), target->GetSizeDelta().y});
    }
}

} // namespace glyph
