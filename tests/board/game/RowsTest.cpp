/*
 * Plays short scenes on a board of rows through pointer, wheel and frame steps, then reads the
 * scene nodes to see what the player would see. A test starts its own game, so the letters given
 * to Start decide which card stands in which slot. Carry leaves the card held, and Drop lets it
 * go. The model answers at once while the picture needs time, so a Step or Wait stands between an
 * action and a check on anything that glides, fades or grows.
 */
#include "BoardTest.h"
#include "board/cards/CardColours.h"
#include "board/groups/CardGroupFace.h"
#include "board/groups/ObjectSorter.h"
#include "engine/animation/Animator.h"
#include "engine/render/Drawable.h"
#include "engine/scene/World.h"

namespace glyph {
namespace {

using BoardRows = BoardTest;

// Reads the flag that drives the glow rather than the drawn picture, so it tells what the row was
// told, whatever frame the animation is in.
bool GetIsGlowing(const CardGroupVisualizer& row) {
    return row.GetNode().Require<Animator>().GetBool("selected");
}

// The result of Find is used unchecked, so this works only for a row that has a child named
// Backing.
float GetBackingWidth(const CardGroupVisualizer& row) {
    return row.GetNode().Find("Backing")->GetSizeDelta().x;
}

TEST_F(BoardRows, TheRowThatWouldTakeTheCardGlowsUntilItIsDropped) {
    Start(GameMode::ZEN, "TCAX");
    const CardGroupVisualizer& board = GetView().GetBoardGroup();
    EXPECT_FALSE(GetIsGlowing(board));
    // The first two numbers are the slot the card leaves and the slot it is held over, the last
    // two the rows of those slots: here slot 0 to slot 2 within row 0.
    Carry({0, 2, 0, 0});
    EXPECT_TRUE(GetIsGlowing(board));
    Drop();
    Step();
    EXPECT_FALSE(GetIsGlowing(board));

    Start(GetGameData(GameMode::COOPERATIVE_ZEN));
    Wait(1);
    const int you = GetState().GetYourPlayerIndex();
    // In co-op the hands are rows as well, so the same gesture is tried first inside your own
    // hand, which stays dark, and then from the hand to the board, which lights up.
    Carry({0, 1, you, you});
    EXPECT_FALSE(GetIsGlowing(*GetView().GetVisualizerByIndex(you))) << "a hand never glows";
    Carry({0, 0, you, GetState().GetBoardGroupIndex()});
    EXPECT_TRUE(GetIsGlowing(GetView().GetBoardGroup()));
    Drop();
}

TEST_F(BoardRows, TheBodyGrowsToItsNewLengthAlongItsCurveInItsTime) {
    Start(GameMode::ZEN, "TCAX");
    CardGroupVisualizer& board = GetView().GetBoardGroup();
    // The body is two units wide for a card and two more for its ends: 10 for four cards, and 14
    // for the six asked for below.
    EXPECT_FLOAT_EQ(GetBackingWidth(board), 2 * 4 + 2);
    board.SetAnimatedCardSize(6);
    Wait(0.075f);
    // The bounds lie half a unit inside the old width of 10 and the new one of 14, so both a jump
    // and a growth that has not begun would fail. By 0.175 seconds in all it must stand at exactly
    // 14.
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
    // The result tells whether the release made a move. Over its own slot it makes none. Over slot
    // 2 the T is taken out of TCAX, leaving CAX, and put back at index 2, giving CATX.
    EXPECT_FALSE(board.OnCardRelease(card)) << "still at its own slot";
    card.GetNode().SetWorldPosition(board.GetSlotWorldPosition(2));
    EXPECT_TRUE(board.OnCardRelease(card));
    EXPECT_EQ(GetState().GetBoardGroup().GetWord(), "CATX");
    EXPECT_GT(GetState().m_gameActions.size(), logSize);
    // The state and its action log have changed already, but the shown row has not. Playing the
    // move in the release itself would break this split.
    EXPECT_EQ(GetShownBoard(), "TCAX") << "the board plays it when it is told to";
}

TEST_F(BoardRows, AnEatenCardThatIsKeptIsOnlyPutAway) {
    Start(GameMode::ZEN, "TCAX");
    CardGroupVisualizer& board = GetView().GetBoardGroup();
    // Handles are used because one of the two cards is destroyed: a handle then tests false, where
    // a plain reference would dangle.
    const Handle<CardVisual> kept(board.GetCardVisual(0));
    const Handle<CardVisual> deleted(board.GetCardVisual(1));
    board.GetFace().EatCard(*kept, false);
    board.GetFace().EatCard(*deleted);
    Wait(0.5f);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->GetNode().GetIsActive());
    EXPECT_FALSE(deleted);
}

TEST_F(BoardRows, AHeldCardsGhostStandsUnderItOnTheRowAndFadesAsItComesNear) {
    Start(GameMode::ZEN, "TCAX");
    const CardGroupVisualizer& board = GetView().GetBoardGroup();
    // A point midway between two slots shows that the ghost follows the card's own x instead of
    // snapping to a slot, while its height stays that of the row.
    const Vec2 between = (GetSlot(1) + GetSlot(2)) / 2.0f;
    Point(PointerPhase::DOWN, GetSlot(0));
    Point(PointerPhase::MOVE, between + Vec2(0, 60));
    const CardVisual& card = *GetInput().GetSelectedCard();
    const Node& ghost = *card.GetNode().Find("Ghost");
    ASSERT_TRUE(ghost.GetIsActive());
    EXPECT_NEAR(ghost.GetWorldPosition().x, card.GetNode().GetWorldPosition().x, 0.001f);
    EXPECT_NEAR(ghost.GetWorldPosition().y, board.GetSlotWorldPosition(0).y, 0.001f);
    const float far = ghost.Require<Animator>().GetFloat("Blend");
    // The animator's Blend is the plain distance between ghost and card, so the fade depends on
    // how far the card is held from the row. The second move, 25 off the row instead of 60, must
    // give a smaller value.
    EXPECT_NEAR(far, glm::distance(ghost.GetWorldPosition(), card.GetNode().GetWorldPosition()), 0.001f);
    Point(PointerPhase::MOVE, between + Vec2(0, -25));
    EXPECT_LT(ghost.Require<Animator>().GetFloat("Blend"), far);
    Drop();
    Settle();
    EXPECT_FALSE(ghost.GetIsActive());
}

// However small the row is drawn, as the picture is the row's own size.
TEST_F(BoardRows, AHeldCardGrowsByAFifthAndShrinksBackWhenDropped) {
    Start(GameMode::ZEN, "TCAX");
    Point(PointerPhase::MOVE, {207, 100});
    for (int notch = 0; notch < 3; ++notch) {
        Input::FeedWheel({0, -1});
        Wait(0.1f);
    }
    // Makes sure the row is really drawn small. Pose must still read 1.2 under it, since its scale
    // is its own and not multiplied by the row's; at full size the test would not tell the two
    // apart.
    ASSERT_LT(GetView().GetBoardGroup().GetNode().GetScale().x, 0.9f);
    Point(PointerPhase::DOWN, GetSlot(1));
    const Node& pose = *GetInput().GetSelectedCard()->GetNode().Find("Pose");
    Wait(1);
    EXPECT_NEAR(pose.GetScale().x, 1.2f, 0.01f);
    Drop();
    Settle();
    EXPECT_NEAR(pose.GetScale().x, 1, 0.01f);
}

TEST_F(BoardRows, ACardCaughtOnItsWayToItsSlotJumpsUnderTheFinger) {
    Start(GameMode::ZEN, "TCAX");
    Carry({0, 3, 0, 0});
    Drop();
    // The card has to be still gliding to slot 3 when it is pressed, or the catch would be an
    // ordinary pick-up.
    ASSERT_TRUE(GetView().GetBoardGroup().GetCardVisual(3)->GetIsAnimating());
    const Vec2 finger = GetSlot(1) + Vec2(0, -40);
    Point(PointerPhase::DOWN, GetSlot(3));
    const CardVisual& card = *GetInput().GetSelectedCard();
    Point(PointerPhase::MOVE, finger);
    // A held card sits one world unit above the finger. No Wait comes before the check, so a card
    // that still eased towards the finger would be caught out.
    const Vec2 under = GetInput().ScreenToWorld(finger) + Vec2(0, 1);
    EXPECT_NEAR(glm::distance(card.GetNode().GetWorldPosition(), under), 0, 0.01f);
    Drop();
}

TEST_F(BoardRows, ACancelledCardKeepsItsColoursUntilTheCancelHasPlayedOut) {
    Start(GameMode::ZEN, "TCAX");
    CardVisual& card = *GetView().GetBoardGroup().GetCardVisual(0);
    card.PlayCancel();
    Wait(0.6f);
    // Asked for in the middle of the cancel, the change must wait: the colours are still special
    // here, 0.6 seconds in, and default by 1.2 seconds.
    card.ChangeToRegularSprite();
    EXPECT_FALSE(card.GetColours().GetIsDefault());
    Wait(0.6f);
    EXPECT_TRUE(card.GetColours().GetIsDefault());
}

TEST_F(BoardRows, AWobblingCardRunsBackToIdle) {
    Start(GameMode::ZEN, "TCAX");
    CardVisual& card = *GetView().GetBoardGroup().GetCardVisual(0);
    const Animator& animator = card.GetNode().Require<Animator>();
    card.PlayPreMatch();
    Wait(0.5f);
    ASSERT_TRUE(animator.GetIsInState("Card_PreMatch"));
    card.PlayTransitionToIdle();
    Wait(0.1f);
    EXPECT_TRUE(animator.GetIsInState("Card_Idle"));
    EXPECT_FALSE(animator.GetBool("cancelling"));
}

TEST_F(BoardRows, TheBoardsCardsAreDrawnOverTheHands) {
    Start(GetGameData(GameMode::COOPERATIVE_ZEN));
    // The order is read from the card in slot 0 of a row, so the board is given cards first.
    Lay(GetState().GetBoardGroupIndex(), "CAT");
    const auto getOrder = [&](int row) {
        return GetView()
            .GetVisualizerByIndex(row)
            ->GetCardVisual(0)
            ->GetNode()
            .Find("Pose")
            ->Require<SortingGroup>()
            .GetOrder();
    };
    EXPECT_GT(getOrder(GetState().GetBoardGroupIndex()), getOrder(GetState().GetYourPlayerIndex()));
}

// The widest row and its creature's head and tail fit the view: nine cards fill a tall phone at full size, and a row of
// eleven is drawn smaller, while a wide screen has room for more. A short row is drawn no larger than a full one.
TEST_F(BoardRows, TheBoardIsFittedToItsWidestRow) {
    // On the tall screen the zoom is 12.375 divided by the number of cards plus three, and at most
    // 1. Nine cards give 12.375 / 12, about 1.03, which is cut to 1; eleven give about 0.88 and
    // fourteen about 0.73.
    struct Case {
        const char* m_letters;
        Vec2 m_display;
        float m_zoom;
    };
    for (const auto& [letters, display, zoom] :
         {Case{"XQZJXQZJX", {414, 736}, 1}, Case{"XQZJXQZJXQZ", {414, 736}, 12.375f / 14},
          Case{"XQZJXQZJXQZJXQ", {414, 736}, 12.375f / 17}, Case{"XQZJXQZJXQZJXQ", {736, 414}, 1},
          Case{"XQZ", {414, 736}, 1}}) {
        Start(GameMode::ZEN, letters);
        m_engine.GetWorld().SetDisplay({display});
        Wait(1);
        EXPECT_NEAR(GetInput().GetZoomAmount(), zoom, 0.001f) << letters;
        EXPECT_NEAR(GetView().GetBoardGroup().GetNode().GetScale().x, zoom, 0.001f) << letters;
    }
}

TEST_F(BoardRows, ACardIsPickedByAPressThatCameWhileAnotherWasHeld) {
    Start(GameMode::ZEN, "TCAX");
    Point(PointerPhase::DOWN, GetSlot(0));
    // The last argument tells the second finger from the first. Its press lands while the first
    // still holds T, and must be taken up once that finger lifts, without being pressed again.
    Point(PointerPhase::DOWN, GetSlot(3), 1);
    const CardVisual* first = GetInput().GetSelectedCard();
    Point(PointerPhase::UP, GetSlot(0));
    Step();
    ASSERT_TRUE(GetInput().GetHasCardSelected());
    EXPECT_NE(GetInput().GetSelectedCard(), first);
    EXPECT_EQ(GetInput().GetSelectedCard()->GetTile().m_value, "X");
    Point(PointerPhase::UP, GetSlot(3), 1);
}

TEST_F(BoardRows, NothingZoomsWhileTheGameHasNoFocus) {
    Start(GameMode::ZEN, "ABDE");
    const float zoom = GetInput().GetZoomAmount();
    m_engine.GetWorld().SetFocused(false);
    Point(PointerPhase::MOVE, {207, 100});
    Input::FeedWheel({0, -1});
    Wait(0.1f);
    EXPECT_FLOAT_EQ(GetInput().GetZoomAmount(), zoom);
    // The same notch with focus back does zoom, which proves that the first one was ignored for
    // want of focus and not for some other reason.
    m_engine.GetWorld().SetFocused(true);
    Input::FeedWheel({0, -1});
    Wait(0.1f);
    EXPECT_LT(GetInput().GetZoomAmount(), zoom);
}

TEST_F(BoardRows, TheRowsCardsAreCentredAndItIsListedOnce) {
    Start(GameMode::ZEN, "TCAXQ");
    CardGroupVisualizer& board = GetView().GetBoardGroup();
    // Slots 0 and 4 are the ends of a row of five, so their x values cancel out when the row is
    // centred on 0.
    EXPECT_NEAR(board.GetSlotWorldPosition(0).x + board.GetSlotWorldPosition(4).x, 0, 0.001f);
    const Vec2 place = board.GetNode().GetWorldPosition();
    // The row is already listed, so adding it again must leave the layout exactly as it was.
    GetView().GetObjectSorter().AddGroup(board);
    Wait(0.1f);
    EXPECT_EQ(board.GetNode().GetWorldPosition(), place);
}

TEST_F(BoardRows, AnAdventureLevelHasItsOwnBandOnEitherScreen) {
    for (const Vec2 size : {Vec2(414, 736), Vec2(736, 414)}) {
        Start(GetGameData(GameMode::ADVENTURE_ZEN));
        m_engine.GetWorld().SetDisplay({size});
        Wait(1);
        EXPECT_NEAR(GetView().GetBoardGroup().GetNode().GetWorldPosition().y, -6, 0.001f) << size.x;
    }
}

// The side tabs push the band down, by more on a tall screen; the rows glide there unless a highlight is being shown.
TEST_F(BoardRows, TheSideTabsLowerTheBand) {
    // The tabs cost 3 units on either screen, on top of the offset: 9 down on the tall one and 6
    // on the wide one.
    for (const auto& [size, offset] : {std::pair(Vec2(414, 736), -6.0f), {Vec2(736, 414), -3.0f}}) {
        Start(GameMode::ZEN, "TCAX");
        m_engine.GetWorld().SetDisplay({size});
        Wait(1);
        const float before = GetView().GetBoardGroup().GetNode().GetWorldPosition().y;
        m_hud.m_showsTabs = true;
        Step();
        const float glided = GetView().GetBoardGroup().GetNode().GetWorldPosition().y;
        // One frame after the tabs appear the row must still be above its goal, which shows that
        // it glides.
        EXPECT_GT(glided, before + offset - 3 + 0.01f) << size.x;
        Wait(2);
        EXPECT_NEAR(GetView().GetBoardGroup().GetNode().GetWorldPosition().y, before + offset - 3, 0.01f) << size.x;
        m_hud.m_showsTabs = false;
        // Without gliding a single Step has to bring the row home. The next pass checks a glide
        // again, so it is switched back on at the end.
        GetView().GetObjectSorter().SetIsGliding(false);
        Step();
        EXPECT_NEAR(GetView().GetBoardGroup().GetNode().GetWorldPosition().y, before, 0.01f) << size.x;
        GetView().GetObjectSorter().SetIsGliding(true);
    }
}

TEST_F(BoardRows, CoopHandsKeepTheirSizeWhileTheBoardIsFitted) {
    Start(GetGameData(GameMode::COOPERATIVE_ZEN));
    Wait(1);
    // Rows 0 and 1 are the two hands. Their scale is fixed, while the board's follows the row
    // scale of the input.
    for (int hand = 0; hand < 2; ++hand)
        EXPECT_FLOAT_EQ(GetView().GetVisualizerByIndex(hand)->GetNode().GetScale().x, 1.25f);
    EXPECT_FLOAT_EQ(GetView().GetBoardGroup().GetNode().GetScale().x, GetInput().GetRowScale());
}

} // namespace
} // namespace glyph
