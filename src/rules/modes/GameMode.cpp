/*
 * Sorts the modes into families by looking them up in constant lists. The families overlap, so a
 * mode may answer to several predicates: DAILY_ZEN is Zen, daily and single-turn. The rules on
 * cancelling and confirming are built from these predicates, so adding a mode to a list can change
 * them too.
 */
#include "rules/modes/GameMode.h"

namespace glyph {
namespace {

using enum GameMode;

// UNDECIDED and the wildcard ANY_COOP count as co-op here, so GetIsCoopMode is also true for a
// mode that is not settled yet.
constexpr GameMode COOP_MODES[] = {COOPERATIVE,     COOPERATIVE_TUTORIAL, COOPERATIVE_FUNNEL, PUZZLE_ZEN_COOP,
                                   COOPERATIVE_ZEN, PUZZLE_ADVANCED_COOP, ANY_COOP,           UNDECIDED};
constexpr GameMode ZEN_MODES[] = {ZEN,           ZEN_TUTORIAL, PUZZLE_ZEN, PUZZLE_ZEN_COOP, COOPERATIVE_ZEN,
                                  ADVENTURE_ZEN, PREVIEW,      DAILY_ZEN};
constexpr GameMode ADVENTURE_MODES[] = {ADVENTURE_ZEN, ADVENTURE_ADVANCED};
constexpr GameMode CANCEL_ENABLED_MODES[] = {ADVENTURE_ZEN, ADVENTURE_ADVANCED, DAILY_ZEN, COOPERATIVE_ZEN,
                                             COOPERATIVE};
constexpr GameMode DAILY_MODES[] = {DAILY_ZEN, DAILY_ADVANCED};
constexpr GameMode PUZZLE_MODES[] = {PUZZLE, PUZZLE_ZEN, PUZZLE_ZEN_COOP, PUZZLE_ADVANCED_COOP};

struct ModeName {
    GameMode m_gameMode;
    std::string_view m_fullName;
    std::string_view m_shortName;
};
constexpr ModeName MODE_NAMES[] = {
    {ZEN, "Zen", "Zen"},
    {ADVANCED, "Advanced", "Advanced"},
    {COOPERATIVE_ZEN, "Cooperative", "Co-op"},
    {COOPERATIVE, "Cooperative Advanced", "Co-op"},
    {ADVENTURE_ZEN, "Adventure", "Adventure"},
    {DAILY_ZEN, "Daily", "Daily"},
};

bool GetIsAmong(std::span<const GameMode> modes, GameMode gameMode) {
    return std::ranges::find(modes, gameMode) != modes.end();
}

} // namespace

bool GetIsCoopMode(GameMode gameMode) {
    return GetIsAmong(COOP_MODES, gameMode);
}

bool GetIsZenMode(GameMode gameMode) {
    return GetIsAmong(ZEN_MODES, gameMode);
}

bool GetIsPuzzleMode(GameMode gameMode) {
    return GetIsAmong(PUZZLE_MODES, gameMode);
}

bool GetIsAdventureMode(GameMode gameMode) {
    return GetIsAmong(ADVENTURE_MODES, gameMode);
}

bool GetIsDailyMode(GameMode gameMode) {
    return GetIsAmong(DAILY_MODES, gameMode);
}

bool GetIsSingleTurnMode(GameMode gameMode) {
    return GetIsAdventureMode(gameMode) || GetIsDailyMode(gameMode);
}

// The list decides only for Zen modes, as the others pass the first test. ZEN is refused,
// COOPERATIVE_ZEN is listed and allowed, and ADVANCED is allowed without a lookup.
bool GetIsCancellingEnabled(GameMode gameMode) {
    return !GetIsZenMode(gameMode) || GetIsAmong(CANCEL_ENABLED_MODES, gameMode);
}

// The puzzle test is needed because PUZZLE_ZEN_COOP is also a co-op mode and would otherwise ask.
bool GetShouldConfirmSubmit(GameMode gameMode) {
    return !GetIsPuzzleMode(gameMode) && (GetIsCoopMode(gameMode) || GetIsSingleTurnMode(gameMode));
}

// ZEN gives 0 and ADVENTURE_ZEN gives 4, while DAILY_ZEN is not tracked and gives -1.
int GetTrackedGameModeIndex(GameMode gameMode) {
    const auto found = std::ranges::find(TRACKED_GAME_MODES, gameMode);
    return found != TRACKED_GAME_MODES.end() ? static_cast<int>(found - TRACKED_GAME_MODES.begin()) : -1;
}

std::string_view GetModeName(GameMode gameMode, bool fullName) {
    const auto names = std::ranges::find(MODE_NAMES, gameMode, &ModeName::m_gameMode);
    if (names == std::end(MODE_NAMES))
        return {};
    // Both co-op modes in the table share a short name, so only the full one tells them apart.
    return fullName ? names->m_fullName : names->m_shortName;
}

std::string GetHighscoreKey(GameMode gameMode) {
    return "HighScore_" + ToString(gameMode);
}

} // namespace glyph
