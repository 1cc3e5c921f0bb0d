/*
 * Sets up a player for a game, names the fields of their record, and looks up their characters by
 * type.
 */
#include "rules/records/GamePlayer.h"

#include "core/Lists.h"
#include "core/Record.h"

namespace glyph {

void PowerupContainer::Describe(RecordTable<PowerupContainer>& table) {
    table.Field("m_hintsRemaining", &PowerupContainer::m_hintsRemaining);
}

// Starts with an empty set of statistics, whereas a default-constructed player has none at all.
GamePlayer::GamePlayer(std::optional<PlayerEntry> player, GameMode gameMode)
    : m_playerEntry(std::move(player)), m_gameMode(gameMode), m_gameStats(std::in_place) {}

void GamePlayer::Describe(RecordTable<GamePlayer>& table) {
    table.Field("m_playerEntry", &GamePlayer::m_playerEntry)
        .Field("m_gameMode", &GamePlayer::m_gameMode)
        .Field("m_powerups", &GamePlayer::m_powerups)
        .Field("m_currentUpgradeData", &GamePlayer::m_currentUpgradeData)
        .Field("m_gameStats", &GamePlayer::m_gameStats)
        .Field("m_characters", &GamePlayer::m_characters);
}

// Null also when the player has no character list yet. The pointer leads into that list, so
// replacing the list invalidates it.
const Character* GamePlayer::GetCharacter(CharacterType characterType) const {
    return m_characters ? FindBy(*m_characters, characterType, &Character::m_characterType) : nullptr;
}

} // namespace glyph
