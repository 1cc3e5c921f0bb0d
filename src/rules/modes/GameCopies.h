// Reads and copies games. A copy is made through the document, so it is exactly what another device would get.
#pragma once

#include "core/Future.h"

#include <memory>
#include <string>
#include <string_view>

namespace glyph {

class State;
struct GameMetaData;

// Null for a text that is not a game, which is logged. Reinitialize the game before playing it.
std::shared_ptr<State> LoadStateSoft(std::string_view json);
Future<std::shared_ptr<State>> LoadStateSoftAsync(std::string json);

// As LoadStateSoft would give it. This and the copies below throw JsonError for a game that cannot be read back.
std::shared_ptr<State> CloneDocument(const State& state);

// With the same local user, and ready to play. A daily game's copy has no chapters.
std::shared_ptr<State> CloneState(const State& state, std::shared_ptr<GameMetaData> metaData = nullptr);

// Quicker, for previews: of the players, the copy has only what the rules read. The source is left as it was.
std::shared_ptr<State> CloneStateOptimized(State& state, std::shared_ptr<GameMetaData> metaData = nullptr);

// The same, for a solver to play.
std::shared_ptr<State> CloneSimulatedState(State& state);

// Takes the game back to before its latest move, or to the deal that came after it, and returns its document. Swaps
// are not lost: they stay queued.
std::string UnwindAndGetState(State& targetState, bool stopAtSpawnAction);

} // namespace glyph
