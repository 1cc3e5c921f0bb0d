#include "BoardTest.h"
#include "board/groups/CardGroupFace.h"
#include "engine/animation/Animator.h"

namespace glyph {
namespace {

using BoardRows = BoardTest;

bool GetIsGlowing(const CardGroupVisualizer& row) {
    return row.GetNode().Require<Animator>().GetBool("selected");
}

float GetBackingWidth(const CardGroupVisualizer& row) {
    return row.GetNode().Find("Backing")->GetSizeDelta().x;
}

TEST_F(BoardRows, TheRowThatWouldTakeTheCardGlowsUntilItIsDropped) {
    Start(GameMode::ZEN, "TCAX");
    const CardGroupVisualizer& board = GetView().GetBoardGroup();
    EXPECT_FALSE(GetIsGlowing(board));
    Carry({0, 2, 0, 0});
    EXPECT_TRUE(GetIsGlowing(board));
    Drop();
    Step();
    EXPECT_FALSE(GetIsGlowing(board));

    Start(GetGameData(GameMode::COOPERATIVE_ZEN));
    Wait(1);
    const int you = GetState().GetYourPlayerIndex();
    Carry({0, 1, you, you});
    EXPECT_FALSE(GetIsGlowing(*GetView().GetVisualizerByIndex(you))) << "a hand never glows";
    Carry({0, 0, you, GetState().GetBoardGroupIndex()});
    EXPECT_TRUE(GetIsGlowing(GetView().GetBoardGroup()));
    Drop();
}

TEST_F(BoardRows, TheBodyGrowsToItsNewLengthAlongItsCurveInItsTime) {
    Start(GameMode::ZEN, "TCAX");
    CardGroupVisualizer& board = GetView().GetBoardGroup();
    EXPECT_FLOAT_EQ(GetBackingWidth(board), 2 * 4 + 2);
    board.SetAnimatedCardSize(6);
    Wait(0.075f);
    EXPECT_GT(GetBackingWidth(board), 10.5f);
    EXPECT_LT(GetBackingWidth(board), 13.5f);
    Wait(0.1f);
    EXPECT_FLOAT_EQ(GetBackingWidth(board), 2 * 6 + 2);
}

TEST_F(BoardRows, ARowMovesItsOwnCardWithNoAnimation) {
    Start(GameMode::ZEN, "TCAX");
    CardGroupVisualizer& board = GetView().GetBoardGroup();
    CardVisual& card = *board.GetCardVisual(0);
    const size_t logSize = GetState().m_gameActions.size();
    EXPECT_FALSE(board.OnCardRelease(card)) << "still at its own slot";
    card.GetNode().SetWorldPosition(board.GetSlotWorldPosition(2));
    EXPECT_TRUE(board.OnCardRelease(card));
    EXPECT_EQ(GetState().GetBoardGroup().GetWord(), "CATX");
    EXPECT_GT(GetState().m_gameActions.size(), logSize);
    EXPECT_EQ(GetShownBoard(), "TCAX") << "the board plays it when it is told to";
}

TEST_F(BoardRows, AnEatenCardThatIsKeptIsOnlyPutAway) {
    Start(GameMode::ZEN, "TCAX");
    CardGroupVisualizer& board = GetView().GetBoardGroup();
    const Handle<CardVisual> kept(board.GetCardVisual(0));
    const Handle<CardVisual> deleted(board.GetCardVisual(1));
    board.GetFace().EatCard(*kept, false);
    board.GetFace().EatCard(*deleted);
    Wait(0.5f);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->GetNode().GetIsActive());
    EXPECT_FALSE(deleted);
}

} // namespace
} // namespace glyph
