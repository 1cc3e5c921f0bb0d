// One player inside a game: who they are, and what they brought to it and have done in it.
#pragma once

#include "rules/records/PlayerEntry.h"

namespace glyph {

struct PowerupContainer {
    static void Describe(RecordTable<PowerupContainer>& table);

    int m_hintsRemaining = 0;
};

struct GamePlayer {
    GamePlayer() = default;
    GamePlayer(std::optional<PlayerEntry> player, GameMode gameMode);

    static void Describe(RecordTable<GamePlayer>& table);

    // The first of that type, or null.
    const Character* GetCharacter(CharacterType characterType) const;

    // None while the seat waits for a matchmade partner.
    std::optional<PlayerEntry> m_playerEntry;
    GameMode m_gameMode = GameMode::UNDECIDED;
    PowerupContainer m_powerups;
    // The levels this game has applied so far, which may be behind the profile's.
    UpgradeData m_currentUpgradeData;
    std::optional<StatContainer> m_gameStats;
    // None until the player's first upgrade update.
    std::optional<std::vector<Character>> m_characters;
};

} // namespace glyph
