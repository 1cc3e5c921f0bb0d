// The definition of a scripted puzzle or tutorial game.
#pragma once

#include "core/RecordFwd.h"
#include "rules/modes/GameMode.h"
#include "rules/records/UpgradeData.h"
#include "rules/words/Tile.h"

#include <string>
#include <vector>

namespace glyph {

struct PuzzleObject {
    static void Describe(RecordTable<PuzzleObject>& table);

    std::vector<Tile> GetTiles() const { return GetTilesFromText(m_lineup); }

    GameMode m_gameMode = GameMode::PUZZLE;
    // The whole bag, in dealing order. Empty for an ordinary shuffled one.
    std::string m_lineup;
    int m_turnCount = 2;
    // By seat.
    std::vector<UpgradeData> m_characterUpgrades = std::vector<UpgradeData>(2);
};

} // namespace glyph
