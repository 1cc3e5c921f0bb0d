#include "ui/hud/CoopPieces.h"

#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "ui/hud/RunningGame.h"

namespace glyph {

REGISTER_COMPONENT(MultiplayerNamePiece);
REGISTER_COMPONENT(SpectatorVisualPiece);

void MultiplayerNamePiece::Describe(ComponentTable<MultiplayerNamePiece>& table) {
    table.Ref("partner", &MultiplayerNamePiece::m_text);
}

void MultiplayerNamePiece::Reset() {
    const AnimatedState* view = FindRunningGame();
    const PlayerEntry* partner = view ? FindPartner(*view) : nullptr;
    m_text->GetNode().SetActive(partner != nullptr);
    if (partner)
        m_text->SetText(EscapeMarkup(partner->GetDisplayName()));
}

void SpectatorVisualPiece::Describe(ComponentTable<SpectatorVisualPiece>& table) {
    table.Ref("description", &SpectatorVisualPiece::m_description).Operation("OnClick", &SpectatorVisualPiece::OnClick);
}

} // namespace glyph
