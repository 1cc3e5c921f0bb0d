// The names by which the game knows its audio project, assets/audio.
#pragma once

#include "core/Enum.h"

namespace glyph {

// Each is the event of that name. Tiles and characters have theirs by kind: see SfxManager.
NAMED_ENUM(Sfx, PLONK, MATCH, MATCH_FOUND, BACKGROUND_MUSIC, TICK, XP_TICK, LEVEL_UP, SINGLE_TICK, COIN_TICKER,
           COIN_SINGLE_TICK, XP_SINGLE_TICK, BURP, EXCLAMATION, TAPE_WIND, BOOK_LAND, START_GAME, PAUSE_GAME,
           RESUME_GAME, TEXT_TYPE, TEXT_STOP, BUTTON_PRESS, BUTTON_UP, UPGRADE, TILE_SPAWN, TILE_LIFT, TILE_DROP,
           END_SCREEN_CHALLENGE, END_SCREEN_SCORE_TEXT, END_TURN, HIGHSCORE, TURNS_REMAINING, TURNS_REMAINING_UPDATE,
           NEW_BEST, DRAWER_OPEN, DRAWER_CLOSE, EAT_TILE, INHALE, SWAP, SHUFFLE, SFX_TEST_LOOP, SIMPLE_HONK,
           NOTIFICATION, MAX);

// What a card skin is made of.
NAMED_ENUM(TileSoundType, DEFAULT, GLASS, HARD, METAL, SOFT, TENNIS, WOODEN);

// In the order that the music moves through them.
NAMED_ENUM(MusicChords, Fmaj7, Cmaj7, Gm7, G7, Ebmaj7, Bb6, Am7, A7, MAX);

constexpr std::string_view SFX_VCA_PATH = "vca:/User SFX";
constexpr std::string_view MUSIC_VCA_PATH = "vca:/User Music";

// Parameters of one instance. Rewards and reactions are given a level as their "MusicChord": they climb with it, and
// keep to the music's own chord.
constexpr std::string_view MUSIC_CHORD_PARAM = "MusicChord";
constexpr std::string_view CHORD_COUNT_PARAM = "CurrentChordMatchNum";
constexpr std::string_view MATCH_COUNT_KEY = "MatchNum";
constexpr std::string_view BOOK_LAND_PARAMETER = "BookSize";
constexpr std::string_view NUM_TICKS_PROP = "NumTicks";
constexpr std::string_view FILL_PERCENTAGE_PROP = "BarFilled";
constexpr std::string_view EAT_TILE_COMBO_PROP = "TileEatCombo";
constexpr std::string_view NUM_TILES_PROP = "NumTiles";

// Global parameters. "Redoing" is 1 while matches play out, and -1 while a turn is wound back.
constexpr std::string_view IS_IN_GAME_PARAM = "IsInGame";
constexpr std::string_view REDOING_PARAM = "Redoing";
constexpr std::string_view TURNS_ELAPSED_PARAM = "TurnsElapsed";
// The chord that the music is in, which every pitched sound follows unless it is told another.
constexpr std::string_view HARMONY_PARAM = "Harmony";

// A count below this is ticked off one by one; from here on, TICK and XP_TICK make the whole run themselves.
constexpr int TICKS_THRESHOLD = 10;

} // namespace glyph
