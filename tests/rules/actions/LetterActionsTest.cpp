/*
 * Tests the actions that rearrange, replace or search for letters, on boards laid out by a
 * GameFixture. A test lays its letters, runs an action through the state and then reads the board,
 * the log or the score. The undo test goes further: it unwinds a clone of the state, so what an
 * action needs for its undo has to travel with the clone.
 */
#include "rules/actions/LetterActions.h"

#include "core/Record.h"
#include "rules/actions/ArrangeLettersAction.h"
#include "rules/actions/HintActions.h"
#include "rules/modes/GameCopies.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

TEST(ArrangeLetters, KeepsTheLongestRunAndBringsTheRest) {
    // The kept letters must be neighbours. BXCD keeps CD and needs 2 moves for BCDX, although
    // shifting the X alone would do, whereas ATSC keeps ATS and only brings the C.
    for (const auto& [board, target, moves] : {std::tuple{"TACO", "coat", 2},
                                               {"COAT", "COAT", 0},
                                               {"ATSC", "CATS", 1},
                                               {"BXCD", "BCDX", 2},
                                               // The first plan leaves CADT, and the second brings the T.
                                               {"TACD", "CAT", 3}}) {
        const GameFixture game(GameMode::ZEN);
        game.Lay(board);
        const auto arrange = std::make_shared<ArrangeLettersAction>(SpellWordActionData(false, target));
        int completions = 0;
        arrange->SetCompleteCallback([&](bool, BaseAction&) { ++completions; });
        game->DoGameAction(arrange);
        // Compared with the action's own word because a target may be given in lower case, as coat
        // is.
        EXPECT_THAT(game.GetBoard(), testing::StartsWith(arrange->m_data.m_targetWord)) << board;
        EXPECT_EQ(arrange->GetLettersMoved(), moves) << board;
        // Completion is reported once, even for COAT, where nothing has to move.
        EXPECT_EQ(completions, 1);
    }
}

TEST(ArrangeLetters, TakesCardsFromYourHandAndStopsAtALetterThatIsMissing) {
    const GameFixture game(GameMode::COOPERATIVE_ZEN);
    game.Lay(0, "SXXC");
    game.Lay(1, "DOGS");
    game.Lay("AT");
    game->DoGameAction(SpellWordActionData(true, "CATS").CreateAction());
    // C and S came out of hand 0, leaving XX. The S in the other player's hand was not touched.
    EXPECT_EQ(game->GetLetterStates(), "XX/DOGS/CATS/");
    EXPECT_EQ(game->GetScore(), 12);

    const LogCapture log;
    // The only D is in the other player's hand, so it counts as missing.
    game->DoGameAction(SpellWordActionData(false, "DCATS").CreateAction());
    EXPECT_THAT(log.GetErrors(), testing::ElementsAre("SpellWordAction m_cardsQueue does not contain D"));
}

TEST(FindMatch, SpellsTheWordOfItsQuality) {
    using enum FindMoveQuality;
    for (const auto& [quality, word] : {std::pair{BEST, "SASS"}, {GOOD, "GOD"}, {MIDDLE, "DOG"}, {WORST, "TAT"}}) {
        const GameFixture game(GameMode::ZEN, {}, "SASS\nACT\nCAT\nDOG\nGOD\nTAT");
        game.Lay("TGSOTASDCS");
        game->DoGameAction(FindMatchActionData(false, quality).CreateAction());
        EXPECT_THAT(game.GetBoard(), testing::StartsWith(word));
    }

    const GameFixture game(GameMode::ZEN);
    game.Lay("XXXX");
    const int start = game->m_currentActionIndex;
    game->DoGameAction(FindMatchActionData(true, BEST).CreateAction());
    game.Lay("CAST");
    game->DoGameAction(FindMatchActionData(true, BEST).CreateAction());
    // On XXXX the first search finds nothing and leaves just its own entry. The second one makes a
    // single move and submits, which brings on the rest of the turn.
    EXPECT_EQ(game.GetLog(start), "FindMatch FindMatch Move SubmitTurn Match EndTurn SpawnCards CleanupTurn");
}

TEST(LetterActions, AreEachUndoneExactlyFromTheirDocument) {
    const ActionPtr actions[] = {
        std::make_shared<ShuffleLettersAction>(),
        std::make_shared<ResetLettersAction>(),
        std::make_shared<FullHintAction>(),
        FromJsonValue<ActionPtr>(Json::Parse(
            R"({"$type":"SwapCardLetterAction","m_data":{"m_cardIndex":1,"m_endCardValue":"Q","m_endCardScore":7}})")),
    };
    for (const ActionPtr& action : actions) {
        SCOPED_TRACE(action->GetClassName());
        const GameFixture game(GameMode::ZEN, {{.m_singleplayerHandSize = 3}, {}},
                               "AREA\nERA\nEAR\nTEA\nSEA\nNET\nTEN\nONE\nRED\nSIT\nLET");
        // The list of actions is left out on purpose, since it still holds the action after
        // unwinding and would never compare equal.
        const auto getAllButLog = [](const State& state) {
            return ToJson(state.m_cardGroups) + ToJson(state.m_players) + ToJson(state.m_wordState->m_random) +
                   std::to_string(state.m_turnsRemaining);
        };
        const std::string before = getAllButLog(*game);
        const int start = game->m_currentActionIndex;
        game->DoGameAction(action);
        // Makes sure that the action changed something, as undoing an action without effect would
        // pass trivially.
        EXPECT_NE(getAllButLog(*game), before);
        const auto copy = CloneState(*game);
        copy->UnwindToActionIndex(start);
        EXPECT_EQ(getAllButLog(*copy), before);
    }
}

TEST(ResetLetters, ForgetsTheCardsThatTheTurnHadUsed) {
    const GameFixture game(GameMode::ADVANCED);
    game.Lay("XCTA");
    // Moves the A in front of the T, which turns XCTA into XCAT and so spells CAT before the
    // reset.
    game.Move(3, 2);
    game->DoGameAction(std::make_shared<ResetLettersAction>());
    EXPECT_EQ(game->GetTurnsRemaining(), 2);
    EXPECT_EQ(game->GetGameCardCount(), 4);
    EXPECT_EQ(game->GetClearingCards().GetCount(), 0);
}

} // namespace
} // namespace glyph
