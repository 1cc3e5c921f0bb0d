/*
 * Reads a request's "gameData" with the database unlocked, checks its shape and holds the players'
 * profiles to the rules before anything is derived from it. The document and digest are then
 * written from that adjusted state, which is also what the caller's replay is given.
 */
#include "server/actions/GameUpload.h"

#include "core/Record.h"
#include "core/Secrets.h"
#include "rules/cards/State.h"
#include "server/store/Players.h"

namespace glyph {

GameUpload GameUpload::Read(Request& request, size_t playerCount,
                            const std::function<ReplayedGame(const State&)>& replay) {
    return request.Unlocked([&] {
        GameUpload upload;
        try {
            const auto state = FromJsonValue<std::shared_ptr<State>>(request.m_body["gameData"]);
            Require(state && state->m_players.size() == playerCount && state->m_wordState);
            // The players' entries reach the partner's board, and a replay's watchers.
            for (GamePlayer& player : state->m_players) {
                if (player.m_playerEntry)
                    HoldProfile(*player.m_playerEntry, request.m_now);
            }
            const Json document = ToJsonValue(*state);
            upload =
                GameUpload{state, document.Write(),
                           EncodeHex(GetSha256(document["m_wordState"].Write() + document["m_gameActions"].Write()))};
        } catch (const std::exception&) {
            throw Refusal{HttpStatus::BAD_REQUEST};
        }
        // Outside the try, so a refusal by the callback keeps its own status instead of becoming
        // BAD_REQUEST.
        if (replay)
            upload.m_replay = replay(*upload.m_state);
        return upload;
    });
}

} // namespace glyph
