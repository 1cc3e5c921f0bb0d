// The turns of a game that are worth watching again: those in which something was scored.
#pragma once

#include "rules/records/GamePlayer.h"

#include <memory>
#include <span>

namespace glyph {

class State;
struct GameMetaData;

struct HighlightState {
    // The moment that the game stands at, with the board's word. A state with no active player gives an empty one.
    static HighlightState FromState(const State& state);

    // As plain text.
    std::string GetActivePlayerDisplayName(std::string_view yourID) const;

    GamePlayer m_actingPlayer;
    // The game's, at the end of the turn.
    int64_t m_score = 0;
    // From 1.
    int m_turnIndex = 0;
    // The replay's first action, and the one it stops before.
    int m_actionIndex = 0;
    int m_endActionIndex = 0;
    // The acting player's score for the turn as their statistics held it, when they keep statistics.
    std::optional<Stat> m_statHighlight;
    // The board's word, where a highlight is taken of a game as it stands; the walk through a finished game leaves it
    // empty.
    std::string m_boardWord;
    // In seconds.
    float m_estimatedTime = 0;
};

// In the order of the game, which is left as it is. The metadata may be null.
std::vector<HighlightState> FindHighlights(const State& state, const GameMetaData* metaData);
// The one that gained most, and the earlier of equals. Null when none gained.
const HighlightState* GetBestHighlight(std::span<const HighlightState> highlights);
// A copy of the game as it stood before the highlight, with only the highlight's actions queued.
std::shared_ptr<State> CreateHighlightState(const State& state, const GameMetaData* metaData,
                                            const HighlightState& highlight);

} // namespace glyph
