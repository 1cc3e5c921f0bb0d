// The best scores of the people that the player has games with, kept for the board to show as lines to beat.
#pragma once

#include "rules/records/PlayerHighscoreData.h"

#include <vector>

namespace glyph {

class SaveGameManager;
struct PlayerEntry;

std::vector<PlayerHighscoreData> GetOtherPlayersHighScores(const SaveGameManager& save);
// Keeps one record for each mode in which that player has scored. A record never falls.
void MergeHighScores(SaveGameManager& save, const PlayerEntry& player);

} // namespace glyph
