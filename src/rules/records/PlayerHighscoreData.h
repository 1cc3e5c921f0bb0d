// Another player's best score in one mode, which the board shows as a line to beat.
#pragma once

#include "core/RecordFwd.h"
#include "rules/modes/GameMode.h"

#include <cstdint>
#include <string>

namespace glyph {

struct PlayerHighscoreData {
    static void Describe(RecordTable<PlayerHighscoreData>& table);

    std::string m_userID;
    std::string m_displayName;
    GameMode m_gameMode = GameMode::ZEN;
    int64_t m_score = 0;
    bool m_isFriend = false;
};

} // namespace glyph
