/*
 * Runs turns from submit to clean-up and checks which actions they log, what they leave on the
 * board and how they are taken back. Most tests note m_currentActionIndex after the setup, play,
 * and then compare the log from that index on, so the opening deal stays out of the picture. Undo
 * is tested by unwinding to such an index, often on a clone, and running the loop again, which has
 * to lead to the same cards as before.
 */
#include "rules/actions/SpawnCardsAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/modes/GameCopies.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

TEST(Submit, EndsTheTurnAsTheModeSays) {
    struct Case {
        GameMode m_mode;
        const char* m_letters;
        const char* m_log;
        bool m_endedTurn;
    };
    // The log and m_endedTurn are separate facts. In ZEN a submit that finds words is followed by
    // an EndTurn although m_endedTurn stays false, and one that finds none sets it. In the
    // COOPERATIVE_ZEN and ADVENTURE_ADVANCED cases the log stops after the matches. XXXX uses no
    // cards, so no SpawnCards follows.
    const Case cases[] = {
        {GameMode::ZEN, "DCATOG", "SubmitTurn Match Match EndTurn SpawnCards CleanupTurn", false},
        {GameMode::ZEN, "XXXX", "SubmitTurn EndTurn CleanupTurn", true},
        {GameMode::ADVANCED, "DCATOG", "SubmitTurn Match Match EndTurn SpawnCards CleanupTurn", true},
        {GameMode::COOPERATIVE_ZEN, "DCATOG", "SubmitTurn Match Match", false},
        {GameMode::ADVENTURE_ADVANCED, "DCATOG", "SubmitTurn Match Match", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(ToString(test.m_mode));
        // The cascade bonus is what makes DCATOG go on to DOG, and so gives the second Match in
        // the logs.
        const GameFixture game(test.m_mode, {{.m_cascadeBonus = 1}, {}});
        game.Lay(test.m_letters);
        const int start = game->m_currentActionIndex;
        game->DoSubmitTurnAction();
        EXPECT_EQ(game.GetLog(start), test.m_log);
        EXPECT_EQ(game->GetActionsOfType<SubmitTurnAction>().at(0)->m_data.m_endedTurn, test.m_endedTurn);
    }
}

TEST(Submit, AddsNothingWhileAnEndOfTurnIsQueued) {
    const GameFixture game(GameMode::ADVANCED);
    game.Lay("XXXX");
    game->m_turnsRemaining = 1;
    const int start = game->m_currentActionIndex;
    // Both submits are queued before either runs, so the second one runs while the EndTurn added
    // by the first is still waiting. A second EndTurn would use up a turn that the game does not
    // have.
    game->AddAction(std::make_shared<SubmitTurnAction>());
    game->AddAction(std::make_shared<SubmitTurnAction>());
    game->DoGameActionsLoop();
    EXPECT_EQ(game.GetLog(start), "SubmitTurn SubmitTurn EndTurn CleanupTurn");
}

TEST(Move, ScoresAtOnceOnlyOutsideZenRules) {
    const std::vector<Character> pavona = {{CharacterType::PAVONA, 0}};
    for (const auto& [mode, characters, score] : {std::tuple{GameMode::ZEN, std::vector<Character>(), 0},
                                                  {GameMode::ZEN, pavona, 5},
                                                  {GameMode::ADVANCED, {}, 5}}) {
        const GameFixture game(mode, {{}, characters});
        game.Lay("TXCA");
        // An end position past the row means its end: T goes from the front of TXCA to the back
        // and makes XCAT.
        game.Move(0, 99);
        EXPECT_EQ(game.GetBoard(), "XCAT");
        EXPECT_EQ(game->GetScore(), score);
        // A move costs no turn, even when it scores.
        EXPECT_EQ(game->GetTurnsRemaining(), 3);
    }
}

TEST(EndTurn, ClearsUsedCardsRefillsAndRecordsTheTurn) {
    const GameFixture game(GameMode::ZEN);
    game.Lay("XCAT");
    game->DoSubmitTurnAction();
    // The X was not part of a word and stays in front; the three cards of CAT are replaced by
    // three dealt ones, whose letters the test leaves open.
    EXPECT_THAT(game.GetBoard(), testing::MatchesRegex("X..."));
    EXPECT_EQ(game->GetTurnsRemaining(), 2);
    // Words are excluded for the length of a turn, so CAT may be spelled again in the next one.
    EXPECT_TRUE(game->GetWordState().m_excludedWords.empty());
    EXPECT_EQ(game->GetYourStat(StatScope::TURN, StatType::BEST_WORD, GameMode::ZEN)->m_bestStatData, "CAT");

    game->m_turnsRemaining = 1;
    game.Lay("XDOG");
    game->DoSubmitTurnAction();
    // After the last turn nothing is dealt, so just the unused X is left.
    EXPECT_EQ(game.GetBoard(), "X");
    EXPECT_TRUE(game->GetIsGameEnding());
    EXPECT_EQ(game->GetStats(StatScope::TURN).m_bestWord, "DOG");
    // The turn's best word starts afresh with the turn, while the list of spelled words runs
    // through the whole game.
    EXPECT_THAT(game->GetSpelledWords(), testing::ElementsAre(Word{"CAT", 5}, Word{"DOG", 5}));
}

TEST(EndTurn, InCoopKeepsTheWordsOnTheBoardAndPassesTheTurn) {
    const GameFixture game(GameMode::COOPERATIVE);
    game.Lay("XCAT");
    game->DoSubmitTurnAction();
    // The opposite of the single-player row: the word stays for the partner and the unused X goes.
    // As CAT is still there, it must no longer count as a match, or the partner could score it
    // again.
    EXPECT_EQ(game.GetBoard(), "CAT");
    EXPECT_FALSE(game->GetHasMatches());
    EXPECT_FALSE(game->GetIsYourTurn());
    EXPECT_FALSE(game->DoEndTurnAction());

    game->m_turnsRemaining = 1;
    // Takes the game over as the partner, whose turn it now is. The score of 10 below is then 5
    // for CAT from the first player and 5 for DOG from the second.
    game->Reinitialize(game.m_partner, game.m_gameData);
    game->SetYourGameMode(GameMode::COOPERATIVE);
    game.Lay("XDOG");
    game->DoSubmitTurnAction();
    EXPECT_EQ(game->GetYourStat(StatScope::GAME, StatType::SCORE, GameMode::COOPERATIVE)->m_bestStatValue, 10);
    EXPECT_EQ(game->GetYourStat(StatScope::TOTAL, StatType::SCORE, GameMode::COOPERATIVE)->m_bestStatValue, 10);
}

TEST(EndTurn, AnUnusedGlitchStaysDisabledAndACopyUnwindsToOneOfIt) {
    const GameFixture game(GameMode::COOPERATIVE, {{}, {{CharacterType::GLITCH, 1}}});
    game.Lay("XQCAT");
    // Q and C are both glitches, but C gets used in CAT. After the turn Q reads as a space,
    // because it is disabled rather than cleared, and X alone is among the clearing cards.
    game->GetBoardGroup().GetCard(1)->SetCardType(CardType::GLITCH);
    game->GetBoardGroup().GetCard(2)->SetCardType(CardType::GLITCH);
    const StateWord before = game->GetStateWord();
    const int start = game->m_currentActionIndex;
    game->DoSubmitTurnAction();
    EXPECT_EQ(game.GetBoard(), " CAT");
    EXPECT_EQ(game->GetActionsOfType<EndTurnAction>().at(0)->m_data.m_clearingCards->GetWord(), "X");

    const auto copy = CloneState(*game);
    copy->UnwindToActionIndex(start);
    // Unwinding has to make Q a glitch again, not leave it disabled, and redoing the turn has to
    // disable it once more.
    EXPECT_EQ(copy->GetStateWord(), before);
    copy->DoGameActionsLoop(true);
    EXPECT_EQ(copy->GetStateWord(), game->GetStateWord());
}

TEST(EndTurn, APreviewNeverRunsOut) {
    const GameFixture game(GameMode::PREVIEW);
    game->DoSubmitTurnAction();
    EXPECT_EQ(game->GetTurnsElapsed(), 1);
    EXPECT_EQ(game->GetTurnsRemaining(), 1073741823);
}

// As a deal of a game saved before deals kept the bag that they filled afresh.
TEST(SpawnCards, IsUndoneIntoABagThatHasSinceBecomeSmaller) {
    const GameFixture game(GameMode::ZEN);
    const std::string dealt = game.GetBoard();
    SpawnCardsActionData& data = game->GetActionsOfType<SpawnCardsAction>().at(0)->m_data;
    // Three of the four positions lie far beyond a bag of three tiles. With both saved bags
    // emptied, the undo has nothing but these positions to go by; it must still put back all four
    // cards, giving 3 + 4 = 7 tiles, so that the redo can draw the same ones and leave XYZ.
    data.m_tileIndices = {{90, 1, 80, 70}};
    data.m_bagBefore = data.m_bagAfter = std::nullopt;
    game->GetWordState().m_tiles = GetTilesFromText("XYZ");
    game->UnwindToActionIndex(1);
    EXPECT_EQ(game->GetWordState().m_tiles.size(), 7u);
    game->DoGameActionsLoop(true);
    EXPECT_EQ(game.GetBoard(), dealt);
    EXPECT_EQ(GetTextFromTiles(game->GetWordState().m_tiles), "XYZ");
}

// A turn sent to another device is unwound to its start there, and must start from the bag that it really had.
TEST(SpawnCards, ADealThatFillsTheBagAfreshIsUndoneToTheOldBagAndRedoneToTheNew) {
    const GameFixture game(GameMode::ZEN);
    game->GetWordState().m_tiles = GetTilesFromText("QQQQQQQQQQ");
    const int start = game->m_currentActionIndex;
    game->DoGameAction(GetSpawnCardsAction(game->GetWordState(), 4, game->GetBoardGroup()));
    // The saved bag is what the undo depends on here; without it the rest of the test would prove
    // nothing, hence the ASSERT.
    ASSERT_TRUE(game->GetActionsOfType<SpawnCardsAction>().back()->m_data.m_bagBefore);
    const WordGameState dealt = game->GetWordState();

    const auto copy = CloneState(*game);
    copy->UnwindToActionIndex(start);
    EXPECT_EQ(GetTextFromTiles(copy->GetWordState().m_tiles), "QQQQQQQQQQ");
    copy->DoGameActionsLoop(true);
    // The tiles are compared in full, so the redo must restore the new bag itself and not merely
    // one of the same size.
    EXPECT_EQ(copy->GetWordState().m_tiles, dealt.m_tiles);
    EXPECT_EQ(copy->GetBoardGroup().GetWord(), game->GetBoardGroup().GetWord());
}

TEST(CancelActions, StopsWhereItIsTold) {
    struct Case {
        GameMode m_mode;
        bool m_submits, m_stopAtSpawn, m_stopAtMove;
        const char* m_log;
        int m_queued;
    };
    // The first Move survives in each case, as cancelling goes back no further than the latest
    // move. With m_stopAtMove that move stays too and just its match is undone. Once ADVANCED has
    // dealt new cards, neither case goes back behind the deal; they differ in whether an action
    // stays queued. COOPERATIVE deals nothing in the expected log and returns to before the move,
    // so the turn is yours again.
    const Case cases[] = {
        {GameMode::ADVANCED, false, true, false, "Move", 0},
        {GameMode::ADVANCED, false, true, true, "Move Move", 0},
        {GameMode::ADVANCED, true, true, false, "Move Move Match SubmitTurn EndTurn SpawnCards", 1},
        {GameMode::ADVANCED, true, false, true, "Move Move Match SubmitTurn EndTurn SpawnCards", 0},
        {GameMode::COOPERATIVE, true, false, false, "Move", 0},
    };
    for (const Case& test : cases) {
        const GameFixture game(test.m_mode);
        // In the COOPERATIVE case row 0 is a hand, so T is played from it to the end of the board
        // and makes CAT there.
        game.Lay(0, "TXX");
        game.Lay("TXCA");
        const int start = game->m_currentActionIndex;
        // Changes nothing on the board, but puts an earlier move into the log that cancelling must
        // leave alone.
        game.Move(1, 1);
        game.Move(0, 0, game->GetBoardGroupIndex(), 9);
        if (test.m_submits)
            game->DoSubmitTurnAction();
        game->CancelActions(test.m_stopAtSpawn, test.m_stopAtMove);
        EXPECT_EQ(game.GetLog(start), test.m_log);
        EXPECT_EQ(std::ssize(game->GetActionsAboutToDoOfType<BaseAction>()), test.m_queued) << test.m_log;
        EXPECT_TRUE(game->GetIsYourTurn());
    }
}

} // namespace
} // namespace glyph
