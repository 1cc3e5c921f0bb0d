/*
 * Runs the solvers on boards small enough to count by hand, from listing permutations up to
 * searching for the best run of moves. GameFixture lays the cards and supplies the word list, and
 * the expected numbers follow from the letters laid. ZenSolver works in the background, so its
 * tests wait for the workers to be idle before they read results. Several tests also check that a
 * search leaves the board as it found it. The last one plays a game, then damages it step by step
 * and reads the validator's complaints from the captured log.
 */
#include "autoplay/WordSeeker.h"
#include "core/Workers.h"
#include "rules/actions/HintActions.h"
#include "rules/actions/LetterActions.h"
#include "rules/actions/MatchAction.h"
#include "rules/solvers/AutoSolver.h"
#include "rules/solvers/MatchCountSolver.h"
#include "rules/solvers/Permutations.h"
#include "rules/solvers/StateValidator.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Orderings come in alphabetical order, and equal letters don't produce repeats: BAA has 3!/2! =
// 3. Stepping on from the last one returns false and leaves the text alone, where
// std::next_permutation would wrap round to the first.
TEST(Permutations, AreListedCountedAndNumbered) {
    std::vector<std::string> orderings;
    Permutations::ForEach(std::string("BAA"), [&](const std::string& ordering) {
        orderings.push_back(ordering);
        return true;
    });
    EXPECT_THAT(orderings, ElementsAre("AAB", "ABA", "BAA"));
    EXPECT_FALSE(Permutations::NextPermutation(orderings.back()));
    EXPECT_EQ(orderings.back(), "BAA");
    EXPECT_EQ(Permutations::CalculatePermutationCount("AAB"), 3);
    EXPECT_EQ(Permutations::CalculatePermutationCount(""), 1);
    // Numbers start at 0 and count in alphabetical order. 3 is 1·2! + 1·1!, so it takes B from
    // ABC, then C from AC, then A. 6 is one past the last ordering and gives the first again.
    for (const auto& [number, ordering] : {std::pair{0, "ABC"}, {3, "BCA"}, {5, "CBA"}, {6, "ABC"}})
        EXPECT_EQ(Permutations::Factorial("ABC", number), ordering);
}

TEST(Permutations, CountAndNumberLongWordsAndOtherCharactersWithoutOverflowing) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The thirty letters of the fourth case have 30!/(15!·15!) orderings, which fits although 30!
    // itself doesn't fit in 64 bits. 20! is the largest factorial that does, so the whole alphabet
    // gives the highest value instead of an overflowed one.
    const std::pair<std::string, int64_t> counts[] = {
        {"AB?", 6},
        {"A1A", 3},
        {std::string(30, 'A'), 1},
        {std::string(15, 'A') + std::string(15, 'B'), 155'117'520},
        {alphabet.substr(0, 20), 2'432'902'008'176'640'000},
        {alphabet, std::numeric_limits<int64_t>::max()},
    };
    for (const auto& [text, count] : counts)
        EXPECT_EQ(Permutations::CalculatePermutationCount(text), count) << text;
    EXPECT_EQ(Permutations::Factorial(alphabet, 1), "ABCDEFGHIJKLMNOPQRSTUVWXZY");
    EXPECT_EQ(Permutations::Factorial(alphabet, std::numeric_limits<int64_t>::max()).size(), alphabet.size());
}

TEST(PossibleWords, InCoopLeaveOutThePartnersHandAndSpelledWords) {
    const GameFixture game(GameMode::COOPERATIVE_ZEN);
    game.Lay(0, "SXXX");
    game.Lay(1, "DOGS");
    game.Lay("CAT");
    game->DoSubmitTurnAction();
    // CATS takes its S from the first hand and ACT only reorders the row. CAT is missing because
    // it was just submitted, and DOG because its letters are in the other hand.
    EXPECT_THAT(AutoSolver::GetPossibleWordsAsync(*game).Get(), ElementsAre(Word{"CATS", 12}, Word{"ACT", 5}));
}

TEST(ZenSolver, RatesEveryLineupThatHoldsAWord) {
    const GameFixture game(GameMode::ADVENTURE_ZEN, {{.m_cascadeBonus = 1}, {}}, "CAT 10\nDOG 10");
    game.Lay("GODTAC");
    int callbacks = 0;
    ZenSolver solver(*game, [&] { ++callbacks; });
    Workers::WaitUntilIdle();
    // Asked twice on purpose: the callback must have run once, however often completion is
    // queried.
    EXPECT_TRUE(solver.GetIsComplete());
    EXPECT_TRUE(solver.GetIsComplete());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(game.GetBoard(), "GODTAC");

    // Each word with the other three letters in any order, less the two line-ups that hold both.
    const std::vector<MatchCombo>& combos = solver.GetMatchCombos();
    // A word taken as one block with three loose letters can be arranged in 4! = 24 ways; CATDOG
    // and DOGCAT would be counted under both words.
    EXPECT_EQ(combos.size(), 24u + 24 - 2);
    EXPECT_EQ(combos, ZenSolver::Rate(*game));
    // Taking CAT out of DCATOG closes the row up to DOG, which is one cascade: 5 for each word and
    // 2 for the first cascade bonus make 12.
    const MatchCombo cascade{{.m_score = 12,
                              .m_cascadeCount = 1,
                              .m_wordsSpelled = 2,
                              .m_bestWord = "CAT",
                              .m_bestWordScore = 5,
                              .m_rarestWordScore = 10,
                              .m_rarestWord = "DOG"},
                             u"DCATOG",
                             "CAT",
                             3};
    EXPECT_THAT(combos, testing::Contains(cascade));
    // The search leaves the cards alone but does record the most cascades it met in the game's
    // adventure progress.
    EXPECT_EQ(game->m_adventureModeData->m_progress.GetMaxStarValue(StatType::CASCADES), 1);
}

TEST(ZenSolver, CompletesWithoutWordsButNotOnceStopped) {
    const GameFixture game(GameMode::ADVENTURE_ZEN);
    game.Lay("XXQQ");
    ZenSolver wordless(*game);
    // So many orderings would outlast the test.
    game.Lay("ABCDEFGHIJTT");
    // The first solver may still be running when the board is laid again, so it has to work from
    // the cards it was given at its construction.
    ZenSolver stopped(*game);
    // This has to come before the wait, which would otherwise last through all 12!/2! =
    // 239,500,800 orderings.
    stopped.Cleanup();
    Workers::WaitUntilIdle();
    EXPECT_TRUE(wordless.GetIsComplete());
    EXPECT_THAT(wordless.GetMatchCombos(), testing::IsEmpty());
    EXPECT_FALSE(stopped.GetIsComplete());
}

TEST(MatchCountSolver, SearchesEveryOrdering) {
    // The solver is given bare text and no game, so the word list has to be installed here.
    const ScopedWordList dictionary(GameFixture::WORDS);
    const MatchCountSolver solver("TTCAA");
    EXPECT_EQ(solver.GetResult(), 2);
    EXPECT_EQ(solver.GetBestLineup(), "ACTAT");
}

TEST(AdvancedSolve, FindsTheBestRunOfMoves) {
    const GameFixture game(GameMode::ADVANCED, {{.m_cascadeBonus = 1}, {}});
    game.Lay("TSCA");
    const auto best = AutoSolver::AdvancedSolve(*game);
    // CAT, then CATS and ACT, with the first two cascade bonuses.
    EXPECT_EQ(best.value().m_score, 5 + 12 + 5 + 2 + 6);
    EXPECT_EQ(game.GetBoard(), "TSCA");
    game.Lay("XXQQ");
    // With no word to be made, the result is an empty optional and not a run that scores 0.
    EXPECT_FALSE(AutoSolver::AdvancedSolve(*game));
}

// The boards that moves lead to, of which the one searched from is one only when a move leads back to it. A board is
// known by where the move leaves it, before its matches run: CTA reaches each order of its three cards at each of
// three scores (none, one word, both), ACT and CAT among them unscored; its matches leave three scored boards.
TEST(AdvancedSolve, CountsTheBoardsThatMovesReach) {
    const GameFixture game(GameMode::ADVANCED);
    for (const auto& [board, scoring, explored] :
         {std::tuple("Q", 0, 0), std::tuple("XQ", 0, 2), std::tuple("XXQQ", 0, 6), std::tuple("CTA", 3, 18)}) {
        game.Lay(board);
        // The counts are visible only in the log, so this test depends on the message's exact
        // wording. A new capture for each board keeps one board's line from satisfying the next.
        const LogCapture log;
        AutoSolver::AdvancedSolve(*game);
        EXPECT_THAT(log.Get(LogLevel::INFO),
                    testing::Contains(
                        fmt::format("Potential actions performed count is: {}, nodes explored: {}", scoring, explored)))
            << board;
        EXPECT_EQ(game.GetBoard(), board);
    }
}

TEST(StateValidator, AcceptsAnHonestGameAndNoticesTampering) {
    const GameFixture game(GameMode::ZEN,
                           {{.m_singleplayerHandSize = 4, .m_cascadeBonus = 1, .m_multiWordBonus = 1}, {}},
                           "ARE\nEAR\nERA\nTEA\nSEA\nNET\nTEN\nONE\nRED\nSIT\nLET\nRAN\nTAN\nNOT\nTON\nEAT");
    WordSeeker seeker(1);
    // A hint and a shuffle go into the log first, so that the validator has to accept more than
    // the actions of ordinary turns.
    game->DoGameAction(std::make_shared<FullHintAction>());
    game->DoGameAction(std::make_shared<ShuffleLettersAction>());
    while (!game->GetIsGameEnding())
        seeker.PlayTurn(*game);
    const auto getComplaints = [&] {
        const LogCapture log;
        const bool valid = StateValidator::ValidateState(&*game, &game.m_loadout);
        // Holds the two ways of reporting together: the result is true exactly when no error was
        // logged.
        EXPECT_EQ(valid, log.GetErrors().empty());
        return log.GetErrors();
    };
    EXPECT_THAT(getComplaints(), testing::IsEmpty());

    // The damage from here on adds up, yet each check expects a single complaint, the one met
    // first. The wrong score is noticed after the words, and the words after the order of actions,
    // so the steps must stay in this sequence or an earlier fault would hide a later one.
    game->AddScore(1);
    EXPECT_THAT(getComplaints(), ElementsAre(HasSubstr("scores didn't match")));
    game->GetActionsOfType<MatchAction>().at(0)->m_data.m_matches->begin()->m_matchWord = "XYZ";
    EXPECT_THAT(getComplaints(), ElementsAre("Validation failed because XYZ isn't a word!"));
    game->m_gameActions.erase(game->m_gameActions.begin());
    EXPECT_THAT(getComplaints(), ElementsAre(HasSubstr("listed: SpawnCardsAction, expected: UpdateUpgradesAction")));
}

} // namespace
} // namespace glyph
