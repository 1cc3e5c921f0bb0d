// Makes an adventure's levels: deals many candidate boards, has the solver judge each, and picks four of rising
// difficulty. It reads nothing but its arguments and the dictionary, so any thread may run it.
#pragma once

#include "rules/records/AdventureModeData.h"

namespace glyph {

constexpr int MAX_ADVENTURE_DIFFICULTY = 3;
constexpr int ADVENTURE_LENGTH = 4;

using AdventureLevels = std::vector<std::shared_ptr<AdventureModeData>>;

// The judged difficulty that a level must reach. Levels are indexed from 0.
int GetLevelThreshold(int difficulty, int levelIndex);

// For each level in turn, the easiest candidate left that is hard enough. Thresholds rise, so the levels that no
// candidate suits are always the last ones, and the adventure is just shorter.
AdventureLevels SelectLevels(AdventureLevels candidates, int difficulty);

// Rated for the adventure's player and characters. The same seed gives the same candidates.
AdventureLevels GenerateCandidates(const AdventureContainer& adventure, int difficulty, int64_t seed);

} // namespace glyph
