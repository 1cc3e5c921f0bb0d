// Rebuilding a damaged or lost save from every trace that is left of it.
#pragma once

#include "rules/records/GameMetaData.h"

#include <span>

namespace glyph {

class PlayerProgress;

// The games of a games list as the server sends it. Whatever cannot be read is left out.
std::vector<GameMetaData> GetMetaDataFromList(std::string_view gamesList);

// Merges the save with its backup, its conflict files, and the copies of the profile that travel with these games, then
// installs the result and writes it. When it throws, the save has not been replaced.
void RecoverProgress(PlayerProgress& progress, std::span<const GameMetaData> games);

} // namespace glyph
