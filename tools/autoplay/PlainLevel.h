// How far a plain player gets towards an adventure level's targets: the word seeker spells one line-up, as a finger
// would, and submits. The tables that make levels harder in order are tuned against it.
#pragma once

#include "rules/records/AdventureModeData.h"

#include <map>

namespace glyph {

class State;

// For each of the level's targets, what the player reached over the target, at most 1. The game is played out.
std::map<StatType, float> PlayLevelPlainly(State& state, const AdventureModeData& level, uint64_t seed);

} // namespace glyph
