/*
 * Plays prepared rows of letters through whole games and checks which words and bonuses they
 * score, in which order, and what an undo gives back. A test lays a row with GameFixture, sets
 * scoring off by a submit, a move or a hand-written record, and then reads the result from the
 * state. GetLines condenses the match actions in the log into one line of text, so a table entry
 * can pin words, bonuses and their order at once. The total is checked beside it, since the lines
 * alone do not show that the points reached the score.
 */
#include "rules/actions/MatchAction.h"

#include "core/Record.h"
#include "rules/modes/GameCopies.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

// Such as "CAT 5+2, MOVE 0 | DOG 5".
std::string GetLines(const State& state) {
    std::vector<std::string> steps;
    for (const MatchAction* action : state.GetActionsOfType<MatchAction>()) {
        std::vector<std::string> lines;
        for (const Match& line : action->GetMatches()) {
            // A line without a word of its own is named by its score type, which is how MOVE,
            // CASCADE, CLEAR and MATCH get into the text.
            lines.push_back(fmt::format("{} {}", line.m_matchWord.value_or(ToString(line.m_scoreType)), line.m_score));
            if (line.m_characterScore != 0)
                lines.back() += fmt::format("+{}", line.m_characterScore);
        }
        steps.push_back(fmt::format("{}", fmt::join(lines, ", ")));
    }
    return fmt::format("{}", fmt::join(steps, " | "));
}

// Writes the level both into the upgrades and onto the character, so that the two agree.
Loadout WithCharacter(UpgradeData upgrades, CharacterType type, int level) {
    upgrades.SetUpgradeLevel(CharacterTypeToUpgradeType(type), level);
    return {upgrades, {{type, level}}};
}

TEST(MatchAction, ScoresWordsAndBonusesInOrder) {
    struct Case {
        Loadout m_loadout;
        const char* m_letters;
        const char* m_lines;
        int64_t m_score;
    };
    // DCATOG holds DOG only once CAT is gone and D meets OG. Without a cascade bonus the scoring
    // stops after CAT; with clear bonus 3 and cascade bonus 2 it goes on to 5 + 5 + 4 + 18 = 32,
    // where 18 fits 3 for each of six cards. In CATAT the two words share a T, and the multi-word
    // bonus is a line of its own that a character can add to: 5 + 3 + 2 + 6 = 16.
    const Case cases[] = {
        {{}, "DCATOG", "CAT 5", 5},
        {{{.m_cascadeBonus = 1}, {}}, "XCAT", "CAT 5", 5},
        {{{.m_clearBonus = 3, .m_cascadeBonus = 2}, {}},
         "DCATOG",
         "CAT 5, MOVE 0 | DOG 5, CASCADE 4, CLEAR 18, MOVE 0",
         32},
        {WithCharacter({.m_cascadeBonus = 2}, CharacterType::SIMPLE, 2), "DCATOG", "CAT 5+1", 6},
        {{{.m_multiWordBonus = 2}, {}}, "CATAT", "CAT 5, TAT 3, MATCH 2", 10},
        {WithCharacter({.m_multiWordBonus = 2}, CharacterType::BIG_HANDS, 3), "CATAT", "CAT 5, TAT 3, MATCH 2+6", 16},
    };
    for (const Case& test : cases) {
        const GameFixture game(GameMode::ZEN, test.m_loadout);
        game.Lay(test.m_letters);
        game->DoSubmitTurnAction();
        EXPECT_EQ(GetLines(*game), test.m_lines);
        EXPECT_EQ(game->GetScore(), test.m_score) << test.m_lines;
    }
}

TEST(MatchAction, TheCascadeBonusTriplesUpToTheNinthStep) {
    // Up to step 9 the bonus is 2 x 3^(step - 1), so step 9 gives 2 x 6561 = 13122. After that it
    // grows by that same amount a step: 26244 at step 10 and 39366 at step 11.
    for (const auto& [step, bonus] : {std::pair{1, 2}, {2, 6}, {3, 18}, {9, 13122}, {10, 26244}, {11, 39366}}) {
        const GameFixture game(GameMode::ZEN, {{.m_cascadeBonus = 1}, {}});
        game.Lay("XCAT");
        // With the count set beforehand, the very first word already earns the cascade bonus. From
        // a count of zero, XCAT would score a plain 5.
        game->SetCascadeCount(step);
        game->DoSubmitTurnAction();
        EXPECT_EQ(game->GetScore(), 5 + bonus);
    }
}

TEST(MatchAction, UndoRestoresTheRowTheScoreAndTheWords) {
    const GameFixture game(GameMode::ADVANCED, {{.m_cascadeBonus = 1}, {}});
    game.Lay("DCTAOG");
    // Taking A from 3 to 2 makes DCATOG, so CAT scores and then DOG, with a cascade bonus of 2: 12
    // in total.
    game.Move(3, 2);
    EXPECT_EQ(game.GetBoard(), "CATDOG");
    EXPECT_EQ(game->GetStats(StatScope::TURN).m_cascadeCount, 1);

    EXPECT_EQ(game->CancelActions(true, false).size(), 3u);
    EXPECT_EQ(game.GetBoard(), "DCTAOG");
    EXPECT_EQ(game->GetScore(), 0);
    EXPECT_EQ(game->GetCascadeCount(), 0);
    EXPECT_FALSE(game->GetBestWord());
    // The same move must earn the full 12 again. If the undo left CAT or DOG behind as already
    // used, or the cascade count raised, the score would differ.
    game.Move(3, 2);
    EXPECT_EQ(game->GetScore(), 12);
}

TEST(MatchAction, EarlierStepsKeepTheirCardsUsedThroughAnUndoAndASave) {
    const GameFixture game(GameMode::ADVANCED, {{.m_clearBonus = 1, .m_cascadeBonus = 1}, {}});
    game.Lay("CTADGO");
    game.Move(2, 1);
    // The same numbers mean other cards here: the first move made CAT out of CTADGO, and its cards
    // no longer count as positions, so this one turns DGO into DOG.
    game.Move(2, 1);
    const int64_t cleared = game->GetScore();
    EXPECT_EQ(game->GetClearCountFromActions(), 1);

    game->CancelActions(true, false);
    EXPECT_EQ(game->GetClearingCards().GetWord(), "CAT");
    // The used cards must also survive copying, not just live in the running game.
    EXPECT_EQ(CloneState(*game)->GetClearingCards().GetWord(), "CAT");
    game.Move(2, 1);
    // The undo has cost the cascade bonus.
    EXPECT_EQ(game->GetScore(), cleared - 2);
}

TEST(MatchAction, ARecordWithOnlyPositionsIsScoredFromItsCards) {
    const GameFixture game(GameMode::ADVANCED);
    game.Lay("XCAT");
    // The record carries neither word nor score, just positions 1 to 3, which are CAT in XCAT.
    // Both have to be worked out from the cards when the action runs.
    game->DoGameAction(FromJsonValue<ActionPtr>(
        Json::Parse(R"({"$type":"MatchAction","m_data":{"m_matchedIndices":[{"m_indices":[1,2,3]}]}})")));
    EXPECT_EQ(GetLines(*game), "CAT 5");
    EXPECT_FLOAT_EQ(game->GetCurrentMatchActions().at(0)->GetTotalMatchTime(), 2.41875f);
}

TEST(MatchAction, AWordListWithShortWordsDoesNotCascadeForEver) {
    const GameFixture game(GameMode::ZEN, {}, "AT");
    game.Lay("ATXX");
    game->DoSubmitTurnAction();
    // The word is worth 0 and must still be matched a single time; were it found again and again,
    // the submit would not return.
    EXPECT_EQ(GetLines(*game), "AT 0");
}

} // namespace
} // namespace glyph
