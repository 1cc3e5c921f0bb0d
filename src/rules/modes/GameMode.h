// Every kind of game, and the families they form. A rule about a family asks its predicate and never lists members.
#pragma once

#include "core/Enum.h"

#include <array>
#include <string>
#include <string_view>

namespace glyph {

// The numbers and the names are both in saves. ANY and ANY_COOP are wildcards for records that select modes.
NAMED_ENUM(GameMode, ANY, TUTORIAL, ADVANCED, BOMB, TIMED, BOMB_2, COOPERATIVE, COOPERATIVE_TUTORIAL,
           COOPERATIVE_FUNNEL, TRAILER, ZEN, ZEN_TUTORIAL, PUZZLE, PUZZLE_ZEN, PUZZLE_ZEN_COOP, OBJECTIVE,
           PUZZLE_OBJECTIVE, PUZZLE_OBJECTIVE_COOP, COOPERATIVE_ZEN, PUZZLE_ADVANCED_COOP, UNDECIDED, NONE, DEBUG,
           ADVENTURE_ZEN, ADVENTURE_ADVANCED, PREVIEW, ANY_COOP, DAILY_ZEN, DAILY_ADVANCED, SPECTATOR, MAX);

// The modes that statistics are kept for, in the order they are saved in.
inline constexpr std::array TRACKED_GAME_MODES = {GameMode::ZEN, GameMode::ADVANCED, GameMode::COOPERATIVE_ZEN,
                                                  GameMode::COOPERATIVE, GameMode::ADVENTURE_ZEN};

bool GetIsCoopMode(GameMode gameMode);
bool GetIsZenMode(GameMode gameMode);
bool GetIsPuzzleMode(GameMode gameMode);
bool GetIsAdventureMode(GameMode gameMode);
bool GetIsDailyMode(GameMode gameMode);
bool GetIsSingleTurnMode(GameMode gameMode);
bool GetIsCancellingEnabled(GameMode gameMode);
bool GetShouldConfirmSubmit(GameMode gameMode);

// The position in TRACKED_GAME_MODES, or -1.
int GetTrackedGameModeIndex(GameMode gameMode);

// Empty for a mode that is never named to the player.
std::string_view GetModeName(GameMode gameMode, bool fullName);

// The save-store key of the mode's high score.
std::string GetHighscoreKey(GameMode gameMode);

} // namespace glyph
