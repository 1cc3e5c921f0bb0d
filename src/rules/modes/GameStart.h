// The ways a game begins: new, scripted, resumed, or once more.
#pragma once

#include "rules/cards/CardGroupType.h"
#include "rules/modes/GameLoadingData.h"

#include <span>

namespace glyph {

struct PuzzleObject;

inline constexpr uint32_t TUTORIAL_SEED = 10113;

// Dealt and ready to play, with gameData's metadata brought up to date. The provider may be null.
std::shared_ptr<State> CreateNewGame(const LocalUser& you, GameLoadingData& gameData,
                                     const IUpgradeDataProvider* upgradeDataProvider);

// Gives gameData the puzzle's mode and players. The deals are left queued.
std::shared_ptr<State> LoadPuzzle(const LocalUser& you, GameLoadingData& gameData, const PuzzleObject& puzzle,
                                  std::span<const CardGroupData> cardGroupData);

// A copy of gameData.m_state, upgraded and ready. What it has queued (the partner's turn, or a deal) is left for the
// caller to redo, having been tried on another copy. Null for a game that cannot be played, which is logged.
std::shared_ptr<State> LoadState(const LocalUser& you, const GameLoadingData& gameData);

// The start of another game like the one just played. UNDECIDED keeps its mode.
GameLoadingData GetPlayAgainData(const LocalUser& you, const State& state, const GameLoadingData& gameData,
                                 GameMode cachedGameMode);

} // namespace glyph
