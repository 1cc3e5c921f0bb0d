/*
 * Checks, row by row, which state the submit button takes from the game mode and the flags of a
 * situation.
 */
#include "ui/hud/SubmitTurnButton.h"

#include "rules/modes/GameMode.h"

namespace glyph {
namespace {

TEST(SubmitTurnButton, SaysWhatItWillDo) {
    using enum GameMode;
    using enum SubmitButtonState;
    // The row without names fills members in declaration order, so reordering SubmitSituation
    // would change its meaning silently. Flags work in combination: in COOPERATIVE, submit mode or
    // online play alone gives END_TURN, and the two together give UPLOAD_TURN.
    const std::pair<SubmitSituation, SubmitButtonState> cases[] = {
        {{.m_gameMode = ZEN}, END_TURN},
        {{.m_gameMode = ZEN, .m_isLastTurn = true}, END_GAME},
        {{.m_gameMode = COOPERATIVE, .m_isInSubmitMode = true}, END_TURN},
        {{.m_gameMode = COOPERATIVE, .m_isPlayingOnline = true}, END_TURN},
        {{.m_gameMode = COOPERATIVE, .m_isInSubmitMode = true, .m_isPlayingOnline = true}, UPLOAD_TURN},
        {{COOPERATIVE_ZEN, true, true, true}, END_GAME_UPLOAD},
        {{.m_gameMode = ADVENTURE_ZEN, .m_isLastTurn = true}, END_TURN},
        {{.m_gameMode = ADVENTURE_ZEN, .m_isInSubmitMode = true}, ADVENTURE_END_GAME},
        {{.m_gameMode = DAILY_ZEN, .m_isInSubmitMode = true}, DAILY_END_CHAPTER},
        {{.m_gameMode = DAILY_ZEN, .m_isLastTurn = true, .m_canSelectCards = true}, DAILY_UPLOAD_TURN},
        {{.m_gameMode = DAILY_ZEN, .m_isLastTurn = true, .m_isInSubmitMode = true}, DAILY_END_GAME},
    };
    for (const auto& [situation, state] : cases)
        EXPECT_EQ(situation.GetButtonState(), state) << ToString(state);
}

} // namespace
} // namespace glyph
