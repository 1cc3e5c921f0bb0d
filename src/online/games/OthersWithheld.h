// What a game shows of its players when it leaves their hands: a turn to the partner and a replay to the server say
// whose names may be seen, and the log, which a player sends with a request for help, names none of them.
#pragma once

#include "core/Json.h"

namespace glyph {

class State;
struct GameMetaData;

// A player counts as consenting only when both the game and its metadata say so. A seat missing from either counts as
// consenting.
void ReconcileConsent(State& state, GameMetaData& metaData);
// Whether every player but you consents in the game and, when given, in its metadata.
bool GetHaveOthersConsented(const State& state, const GameMetaData* metaData);
// Each other player becomes a nameless one with no profile or records; what they played stays in the log.
void WithholdOthers(State& state);
// A downloaded game or its envelope as the log may show it: every player's entry, records and words, and the game's
// id, which is made of its players' ids, withheld.
Json WithheldForLog(Json document);
// The same for a text that may not be JSON at all, which is then told only by its size.
std::string WithheldTextForLog(std::string_view text);

} // namespace glyph
