// Combines two saves of one player so that neither loses progress. The local side is the preferred one throughout.
#pragma once

#include "progress/save/SaveDocument.h"
#include "rules/records/Mission.h"
#include "rules/records/PlayerEntry.h"

namespace glyph {

// False unless both are numbers. Whole numbers are compared exactly, however large.
bool GetIsLargerNumber(const Json& a, const Json& b);

// Key by key, less the ignored keys: numbers take the larger value unless they are settings, records merge by their own
// rules, and anything else is the local side's.
SaveDocument MergeDocuments(const SaveDocument& localSave, const SaveDocument& cloudSave);

// The merge of a text that both saves hold. Where that fails, the local text.
std::string MergeString(std::string_view key, const SaveDocument& localSave, const SaveDocument& cloudSave);

// The higher level and the better statistics, wearing the looks of the side that has played more games.
PlayerEntry MergePlayerEntries(PlayerEntry localPlayer, const PlayerEntry& cloudPlayer, int localGamesCount,
                               int cloudGamesCount);

// Only the missions that both sides hold: one that either has finished or drawn is gone.
std::vector<Mission> MergeMissionLists(const std::vector<Mission>& localMissions,
                                       const std::vector<Mission>& cloudMissions, bool saveProgress);

// The elements of both arrays, each once, local ones first. A value that is not an array counts as an empty one.
Json MergeJSONArray(const Json& localValue, const Json& cloudValue);

} // namespace glyph
