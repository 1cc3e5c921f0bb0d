/*
 * Checks how a Zen game's highlights are found, replayed and ranked. The main test plays whole
 * games automatically and compares what FindHighlights returns with ReadForwards, a plain second
 * reading of the same action log. It then cuts a copy of the game down to one highlight and plays
 * it, to see that the recorded score comes out. The remaining tests use small fixtures or bare
 * lists of scores, where the right answer can be worked out by hand.
 */
#include "rules/modes/Highlights.h"

#include "autoplay/AutoGame.h"
#include "core/Assets.h"
#include "core/Record.h"
#include "rules/actions/MatchAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/modes/GameCopies.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

// What a highlight of a Zen game should be, found by reading its log forwards: from each turn's submit to just before
// its end, for every turn whose matches take any time.
std::vector<HighlightState> ReadForwards(const State& game) {
    std::vector<HighlightState> expected;
    int submit = -1, turnsEnded = 0;
    float matchTime = 0;
    for (int index = 0; index < static_cast<int>(game.m_gameActions.size()); ++index) {
        const BaseAction& action = *game.m_gameActions[index];
        if (action.Is<SubmitTurnAction>()) {
            submit = index;
            matchTime = 0;
        } else if (const auto* match = action.As<MatchAction>()) {
            matchTime += match->GetTotalMatchTime();
        } else if (action.Is<EndTurnAction>()) {
            // An end without a submit since the last one gives no highlight, and neither does a
            // turn whose match time is zero.
            if (submit >= 0 && matchTime > 0) {
                // Unwinding changes the state it is called on, so the score at the turn's end is
                // read from a clone and the caller's game stays at its own end.
                const auto atEnd = CloneState(game);
                atEnd->UnwindToActionIndex(index + 1);
                expected.push_back({.m_score = atEnd->GetScore(),
                                    .m_turnIndex = turnsEnded + 1,
                                    .m_actionIndex = submit,
                                    .m_endActionIndex = index,
                                    .m_estimatedTime = matchTime + 2});
            }
            // Turns without a highlight count too: if only the second turn matched, its highlight
            // has turn index 2, not 1.
            ++turnsEnded;
            submit = -1;
            matchTime = 0;
        }
    }
    return expected;
}

TEST(Highlights, AreTheZenTurnsThatMatchedFromTheirSubmitToTheirEndEarliestFirst) {
    WordManager::LoadList(Assets::Read(WordManager::WORD_LIST_ASSET));
    for (const uint64_t seed : {1, 2, 3}) {
        AutoGame game(GameMode::ZEN, seed);
        game.PlayToEnd();
        const State& state = game.GetState();
        const std::string before = ToJson(state);

        const std::vector<HighlightState> expected = ReadForwards(state);
        const std::vector<HighlightState> found = FindHighlights(state, game.GetGameData().m_gameMetaData.get());
        // Without this, two empty lists would agree and the test would prove nothing; found.back()
        // below also needs an entry.
        ASSERT_FALSE(expected.empty()) << seed;
        ASSERT_EQ(found.size(), expected.size()) << seed;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].m_actionIndex, expected[i].m_actionIndex) << seed << " #" << i;
            EXPECT_EQ(found[i].m_endActionIndex, expected[i].m_endActionIndex) << seed << " #" << i;
            EXPECT_EQ(found[i].m_score, expected[i].m_score) << seed << " #" << i;
            EXPECT_EQ(found[i].m_turnIndex, expected[i].m_turnIndex) << seed << " #" << i;
            // The match times may be summed in another order than in ReadForwards, which can
            // change a float's last bits, so exact equality would be too strict.
            EXPECT_FLOAT_EQ(found[i].m_estimatedTime, expected[i].m_estimatedTime) << seed << " #" << i;
            EXPECT_EQ(found[i].m_actingPlayer.m_playerEntry->m_userID, state.GetYourUserID());
            EXPECT_TRUE(found[i].m_statHighlight) << "the player keeps statistics, and the turn's score is one";
        }
        EXPECT_EQ(ToJson(state), before) << "the game itself was walked back";

        // A highlight's copy stands at its submit, with only the highlight's actions ahead of it.
        const HighlightState& last = found.back();
        const auto replay = CreateHighlightState(state, game.GetGameData().m_gameMetaData.get(), last);
        EXPECT_EQ(replay->m_currentActionIndex, last.m_actionIndex);
        // The end index is exclusive: the copy's log stops before the action that ended the turn.
        EXPECT_EQ(static_cast<int>(replay->m_gameActions.size()), last.m_endActionIndex);
        replay->DoGameActionsLoop(true);
        EXPECT_EQ(replay->GetScore(), last.m_score);
    }
}

TEST(Highlights, OneTakenOfAGameAsItStandsHoldsItsBoardAndItsPlace) {
    const GameFixture game(GameMode::ZEN);
    game.Lay("CATS");
    game->SetScore(40);
    const HighlightState highlight = HighlightState::FromState(*game);
    EXPECT_EQ(highlight.m_boardWord, "CATS");
    EXPECT_EQ(highlight.m_score, 40);
    // No turn has ended yet, so this is 0, while the highlights found in a log number their turns
    // from 1.
    EXPECT_EQ(highlight.m_turnIndex, 0);
    EXPECT_EQ(highlight.m_actionIndex, game->m_currentActionIndex);
    EXPECT_EQ(highlight.m_endActionIndex, static_cast<int>(game->m_gameActions.size()));
    EXPECT_EQ(highlight.m_actingPlayer.m_playerEntry->m_userID, game->GetYourUserID());
}

TEST(Highlights, ATurnWithoutMatchesHasNone) {
    const GameFixture game(GameMode::ZEN);
    game->DoSubmitTurnAction();
    game->DoEndTurnAction();
    // Makes sure that the turn ran and matched nothing, so that the empty result below has the
    // right cause.
    ASSERT_THAT(game.GetLog(0),
                testing::AllOf(testing::HasSubstr("SubmitTurn EndTurn"), testing::Not(testing::HasSubstr("Match"))));
    EXPECT_THAT(FindHighlights(*game, nullptr), testing::IsEmpty());
}

TEST(Highlights, TheBestGainedMostOverTheOneBeforeAndTheEarlierOfEqualsWins) {
    struct Case {
        std::vector<int64_t> m_scores;
        int m_best;
    };
    // The first score is measured from zero: 50, 60, 200, 260 gains 50, 10, 140 and 60, so index 2
    // wins, although 260 is the highest score. A lone 0 gains nothing and gives no best at all.
    for (const auto& [scores, best] : {Case{{120, 300}, 1}, Case{{300, 300}, 0}, Case{{100, 150, 200}, 0},
                                       Case{{50, 60, 200, 260}, 2}, Case{{0}, -1}, Case{{}, -1}}) {
        std::vector<HighlightState> highlights;
        for (const int64_t score : scores)
            highlights.push_back({.m_score = score});
        // The result points into the vector passed in, which is what lets the subtraction below
        // turn it into an index; null becomes -1.
        const HighlightState* found = GetBestHighlight(highlights);
        EXPECT_EQ(found ? found - highlights.data() : -1, best) << testing::PrintToString(scores);
    }
}

} // namespace
} // namespace glyph
