// A game that a client has sent.
#pragma once

#include "server/actions/TurnReplay.h"

#include <functional>

namespace glyph {

class State;

struct GameUpload {
    // Refuses a "gameData" that another client could not read, or that has another number of players, or that the
    // replay refuses. The database is let go of meanwhile.
    static GameUpload Read(Request& request, size_t playerCount,
                           const std::function<ReplayedGame(const State&)>& replay = {});

    std::shared_ptr<const State> m_state;
    // Written anew from what was read, so it holds nothing else.
    std::string m_document;
    // Of the letters and the moves: the same for a turn that is sent again.
    std::string m_digest;
    // What the rules made of it, when it was played again.
    std::optional<ReplayedGame> m_replay;
};

} // namespace glyph
