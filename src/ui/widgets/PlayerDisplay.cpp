/*
 * Fills the name, level and portrait from one player entry.
 */
#include "ui/widgets/PlayerDisplay.h"

#include "board/looks/CharacterLook.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "rules/records/PlayerEntry.h"

#include <fmt/format.h>

namespace glyph {

REGISTER_COMPONENT(PlayerDisplay);

void PlayerDisplay::Describe(ComponentTable<PlayerDisplay>& table) {
    table.Ref("playerName", &PlayerDisplay::m_nameText)
        .Ref("playerLevel", &PlayerDisplay::m_levelText)
        .Ref("portrait", &PlayerDisplay::m_portrait);
}

void PlayerDisplay::Initialize(const PlayerEntry& player, bool isYou) {
    // Escaped because a name may hold characters that the label would otherwise read as markup.
    m_nameText->SetText(EscapeMarkup(isYou ? player.ForceGetDisplayName() : player.GetDisplayName()));
    m_levelText->SetText(fmt::format("Level {}", player.m_level));
    // An entry without characters gets NONE, since there is no first element to read.
    m_portrait->SetCharacter(player.m_characters.empty() ? CharacterType::NONE
                                                         : player.m_characters[0].m_characterType);
}

} // namespace glyph
