/*
 * Plays tutorial scripts against a live board and checks the marks they put on it: an arrow to
 * follow, a frame in the scene, a ring in the interface. A test starts a short script with
 * RunState or Run, lets frames pass with Step or Wait, then looks the marks up again, arrows and
 * rings through the ScreenManager and frames through the active scene. The arrow tests close the
 * loop: FollowArrow turns the arrow's two ends into pointer input, the board changes, and the
 * script's state tells when the word stands. RunState's scripts begin in "Start" and finish in
 * "End".
 */
#include "TutorialRig.h"
#include "board/cards/CardVisual.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/groups/GroupHighlight.h"
#include "board/hints/CardGroupSpeechBubble.h"
#include "board/input/InputController.h"
#include "engine/render/Drawable.h"
#include "support/BoardPlay.h"
#include "ui/framework/ScreenFit.h"
#include "ui/tutorial/ArrowPiece.h"

#include <set>

namespace glyph::tutorial {
namespace {

// The row holds the letters of both CAT and TO out of order, so either word takes at least one
// move. A test that needs another deal calls Start or Lay again over this one.
class Highlights : public TutorialTest {
protected:
    Highlights() { Start(GameMode::ZEN, "TCAXDO"); }

    // Null once the piece is gone, so it is asked for again after a script may have taken the
    // arrow away. FollowArrow dereferences it untested and needs an arrow on show.
    static ArrowPiece* FindArrow() { return ScreenManager::Instance().GetPiece<ArrowPiece>(); }
    // Takes the card that the arrow starts from, and drops it where the arrow points, as a player who follows it would.
    void FollowArrow() {
        const ArrowPiece& arrow = *FindArrow();
        Point(PointerPhase::DOWN, GetInput().WorldToScreen(arrow.GetTarget()->GetWorldPosition()));
        // The end point is read afresh on each pass, so the pointer goes along if the arrow's end
        // shifts while the card is held.
        for (int frame = 0; frame < 15; ++frame)
            Point(PointerPhase::MOVE, GetInput().WorldToScreen(arrow.GetEndPoint()));
        // The last position is worked out from the selected card, so this has to come after the
        // press has picked one up and before Drop lets it go.
        Point(PointerPhase::MOVE, GetDropByArrow(GetView(), *GetInput().GetSelectedCard(), arrow.GetEndPoint()));
        Drop();
        Settle();
    }
};

TEST_F(Highlights, TheArrowLeadsThePlayerMoveByMoveUntilTheWordIsSpelled) {
    const ScriptMachine& machine = RunState(R"(<TutorialPointAction targetWord="CAT"/>)");
    Wait(0.2f);
    // An assertion rather than an expectation, since the moves below dereference the arrow.
    ASSERT_TRUE(FindArrow() && FindArrow()->GetIsDisplayed());
    // A move of the player's own is taken into the plan.
    Drag(4, 0);
    // Six moves are the limit, so an arrow that never leads to the word ends in a failed check
    // below and not in an endless loop.
    for (int moves = 0; moves < 6 && machine.GetActiveStateName() == "Start"; ++moves) {
        Wait(0.2f);
        FollowArrow();
    }
    EXPECT_THAT(GetShownBoard(), testing::HasSubstr("CAT"));
    EXPECT_EQ(machine.GetActiveStateName(), "End");
    // The script is in its last state already, but the arrow is looked for only after one more
    // frame.
    Step();
    EXPECT_EQ(FindArrow(), nullptr);
}

// A card that moves along its row goes past its slot, so the arrow points into the gap beyond it, on the far side from
// where the card comes: to the left of its slot when it moves left, to the right when it moves right.
TEST_F(Highlights, TheArrowPointsIntoTheGapThatAMoveAlongTheRowOpens) {
    const CardGroupVisualizer& row = GetView().GetBoardGroup();
    // Gathers the directions that were really met. Without the check of it at the end, the test
    // could pass having seen moves to one side only.
    std::set<int> sides;
    for (const char* word : {"CAT", "TO"}) {
        // The moves for the first word have rearranged the row, so it is laid afresh for the
        // second.
        Lay(GetState().GetBoardGroupIndex(), "TCAXDO");
        const ScriptMachine& machine = RunState(fmt::format(R"(<TutorialPointAction targetWord="{}"/>)", word));
        Wait(0.2f);
        // The wait stands in the loop's own step so that it also runs after the continue below,
        // and the next arrow is read once it has had time to turn to the new board.
        for (int moves = 0; moves < 6 && machine.GetActiveStateName() == "Start"; Wait(0.2f), ++moves) {
            const ArrowPiece& arrow = *FindArrow();
            const CardVisual* card = arrow.GetTarget()->GetComponent<CardVisual>();
            ASSERT_TRUE(card);
            // The index and the arrow's end are taken before the move, because following the arrow
            // changes both.
            const int from = card->GetCachedIndex();
            // Brought into the row's own space, where the slot positions it is compared with are
            // given.
            const float end = row.GetCardParent().ToLocal(arrow.GetEndPoint()).x;
            FollowArrow();
            const int to = card->GetCachedIndex();
            // A card that comes back to its own slot has gone neither way, so there is no side to
            // check.
            if (to == from)
                continue;
            // From slot 0 to slot 2 the side is 1 and the arrow should have ended at the x of slot
            // 2 plus 1; from slot 3 to slot 0 it is -1, and the end lies 1 to the left of slot 0.
            const int side = to > from ? 1 : -1;
            sides.insert(side);
            EXPECT_NEAR(end, CardGroupVisualizer::GetTargetPosition(to).x + side, 1e-3f)
                << word << ": from " << from << " to " << to;
        }
        EXPECT_EQ(machine.GetActiveStateName(), "End") << word;
    }
    EXPECT_EQ(sides, (std::set<int>{-1, 1}));
}

TEST_F(Highlights, WhileTheCardIsHeldTheArrowPointsFromItToItsPlace) {
    RunState(R"(<TutorialPointAction targetWord="CAT"/>)");
    Wait(0.2f);
    const ArrowPiece& arrow = *FindArrow();
    // Copies, not references: the arrow is live and its start moves with the card once that is
    // picked up.
    const Vec2 start = arrow.GetStartPoint();
    const Vec2 end = arrow.GetEndPoint();
    Point(PointerPhase::DOWN, GetInput().WorldToScreen(start));
    // Lifts the card straight up by 2 world units, which is enough to tell a start that follows
    // the card from one that stays at the slot.
    Point(PointerPhase::MOVE, GetInput().WorldToScreen(start + Vec2(0, 2)));
    ASSERT_TRUE(GetInput().GetHasCardSelected());
    EXPECT_EQ(FindArrow()->GetEndPoint(), end);
    EXPECT_EQ(FindArrow()->GetStartPoint(), GetInput().GetSelectedCard()->GetNode().GetWorldPosition());
    Drop();
}

// From a hand to the shared row the arrow stays between the two, in either orientation: it points up at the row from
// under it, and lies over none of the cards already laid there.
class CoopHighlights : public Highlights, public testing::WithParamInterface<Vec2> {};

TEST_P(CoopHighlights, FromAHandTheArrowStopsUnderTheRowThatItPointsAt) {
    // The fixture has already started a game on one row. The display is turned first, so that the
    // cooperative game which replaces it starts in the orientation under test.
    World::Get().SetDisplay({GetParam()});
    Start(GetGameData(GameMode::COOPERATIVE_ZEN));
    // With all three letters in the hand and the shared row empty, no part of CAT is in place at
    // the start.
    Lay(GetState().GetYourPlayerIndex(), "TCA");
    Lay(GetState().GetBoardGroupIndex(), "");
    const ScriptMachine& machine = RunState(R"(<TutorialPointAction targetWord="CAT"/>)");
    const CardGroupVisualizer& row = GetView().GetBoardGroup();
    Wait(0.2f);
    int across = 0;
    for (int moves = 0; moves < 6 && machine.GetActiveStateName() == "Start"; ++moves) {
        Wait(0.2f);
        const ArrowPiece& arrow = *FindArrow();
        const CardVisual* card = arrow.GetTarget()->GetComponent<CardVisual>();
        ASSERT_TRUE(card);
        // Asks where the card lies now. Once a letter is in the row, a later move of it along the
        // row is no crossing, and the checks for one are left out.
        if (&card->GetParentVisualizer() != &row) {
            ++across;
            EXPECT_GT(arrow.GetEndPoint().y, arrow.GetStartPoint().y);
            // It points at the slot itself, and its tip stops short of it, under the cards already laid.
            for (const Handle<CardVisual>& laid : row.GetCardVisuals())
                EXPECT_LT(arrow.GetTipPosition().y, GetInput().WorldToScreen(laid->GetNode().GetWorldBounds().m_min).y)
                    << "the arrow reaches over a card of the row after " << moves << " moves";
        }
        FollowArrow();
    }
    EXPECT_THAT(GetShownBoard(), testing::HasSubstr("CAT"));
    // C, A and T each leave the hand once, so three crossings are counted however many moves
    // within the row come between.
    EXPECT_EQ(across, 3);
}
// The same two lengths swapped, which gives an upright and a sideways display.
INSTANTIATE_TEST_SUITE_P(BothWays, CoopHighlights, testing::Values(Vec2(414, 736), Vec2(736, 414)));

TEST_F(Highlights, OneRowIsFramedAndPointedAtAndSeveralOnlyGlow) {
    CardGroupVisualizer& row = GetView().GetBoardGroup();
    const int index = row.GetGroupIndex();
    RunState(fmt::format(R"(<HighlightGroupAction cardGroupIndices="{}" displayArrow="true" cardIndex="1"/>)", index));
    Step();
    ASSERT_TRUE(FindArrow());
    // The card index of the action counts as GetCardVisual does, so 1 is the second card.
    EXPECT_EQ(FindArrow()->GetTarget(), &row.GetCardVisual(1)->GetNode());
    EXPECT_EQ(World::Get().GetActiveScene().GetComponentsInChildren<GroupHighlight>().size(), 1);

    // The one row is named twice, so an index of 3 would give the list "3,3". That makes a list of
    // several groups out of a board with a single row.
    RunState(fmt::format(R"(<HighlightGroupAction cardGroupIndices="{0},{0}"/>)", index));
    Wait(1);
    EXPECT_TRUE(row.GetIsGlowingStrong());
    // This also covers the frame of the first script, which must be gone by now.
    EXPECT_TRUE(World::Get().GetActiveScene().GetComponentsInChildren<GroupHighlight>().empty());
}

TEST_F(Highlights, AThingOnTheBoardIsFramedOnceAndTheFrameTakenAway) {
    BindGlobal("Row", GetView().GetBoardGroup().GetNode());
    // Counts anew at each call, since the frames come and go between the checks.
    const auto frames = [] { return World::Get().GetActiveScene().GetComponentsInChildren<GroupHighlight>().size(); };
    // Two actions in one state mark the same target, and one frame has to come of it. A single
    // action with highlight="false" must then be enough to clear it.
    ScriptMachine& machine = Run(R"(
        <Script name="Frame" start="On">
            <State name="On"><HighlightColliderAction target="$Row"/><HighlightColliderAction target="$Row"/>
                <On event="Off" to="Off"/></State>
            <State name="Off"><HighlightColliderAction target="$Row" highlight="false"/></State>
        </Script>)");
    Wait(1);
    EXPECT_EQ(frames(), 1);
    machine.SendEvent("Off");
    Wait(1);
    EXPECT_EQ(frames(), 0);
}

TEST_F(Highlights, AnArrowToACardHidesWhileItIsHeldAndGoesWhenItClears) {
    auto& arrow = *ScreenManager::Instance().LoadPiece<ArrowPiece>();
    ScreenManager::Instance().DisplayPiece(&arrow);
    CardVisual& card = *GetView().GetBoardGroup().GetCardVisual(0);
    arrow.SetTargetWorld(&card.GetNode(), Vec2(200, 100));
    arrow.SetDisplayState(true);
    Step();
    EXPECT_TRUE(arrow.GetIsDisplayed());
    // Carry leaves the card in the hand, so the arrow can be checked before Drop puts it down.
    Carry({0, 1, GetState().GetBoardGroupIndex(), GetState().GetBoardGroupIndex()});
    EXPECT_FALSE(arrow.GetIsDisplayed());
    Drop();
    EXPECT_TRUE(arrow.GetIsDisplayed());
    Settle();
    // The arrow's target is the row's only T. CAT needs that card, so clearing the word takes the
    // target away and the arrow has to go with it.
    Spell("CAT");
    Submit();
    EXPECT_EQ(FindArrow(), nullptr);
}

TEST_F(Highlights, AnArrowWithNoLengthKeepsItsLeastAndIsHalfSeen) {
    auto& arrow = *ScreenManager::Instance().LoadPiece<ArrowPiece>();
    // Both ends are the same point, so the length is zero: the height stays at its least, 10, and
    // the body is drawn at half opacity.
    arrow.Place(Vec2(100, 100), Vec2(100, 100));
    const Node& shape = *arrow.GetNode().Find("Arrow");
    EXPECT_EQ(arrow.GetMinHeight(), 10);
    EXPECT_EQ(shape.GetSize().y, 10);
    EXPECT_EQ(shape.Find("Body")->GetOpacity(), 0.5f);
    arrow.Place(Vec2(100, 100), Vec2(100, 400));
    EXPECT_GT(shape.GetSize().y, 100);
    EXPECT_EQ(shape.Find("Body")->GetOpacity(), 1);
    // The tip stops 50 short of the end, scaled to the screen: at a scale of 1 it stands at 350
    // for an end at 400.
    EXPECT_NEAR(arrow.GetTipPosition().y, 400 - 50 * ScreenFit::Instance().GetScreenScale(), 1);
}

TEST_F(Highlights, ARingFollowsAPartOfTheInterfaceUntilItIsTakenAwayOrItsScriptEnds) {
    Node& button = ScreenManager::Instance().GetHudArea().AddChild("Target");
    button.SetSizeDelta({80, 40});
    BindGlobal("Target", button);
    ScriptMachine& machine = Run(R"(
        <Script name="Ring" start="On">
            <State name="On"><HighlightUIAction highlightTarget="$Target"/><On event="Off" to="Off"/></State>
            <State name="Off"><HighlightUIAction highlightTarget="$Target" highlight="false"/></State>
        </Script>)");
    Wait(0.2f);
    // Rings hang under the ScreenManager's node and are known by their FollowTarget component,
    // whereas frames are looked for in the scene.
    const auto rings = [] { return ScreenManager::Instance().GetNode().GetComponentsInChildren<FollowTarget>(); };
    ASSERT_EQ(rings().size(), 1);
    const Node& frame = *rings().front()->GetNode().Find("Frame");
    button.SetAnchoredPosition({30, -50});
    // One frame is all the ring gets to catch up with the button's new place.
    Step();
    EXPECT_EQ(frame.GetWorldBounds().GetCentre(), button.GetWorldBounds().GetCentre());
    EXPECT_GT(frame.GetWorldBounds().m_size.x, button.GetWorldBounds().m_size.x);
    machine.SendEvent("Off");
    Wait(0.5f);
    EXPECT_TRUE(rings().empty());

    // This script has no state that takes the ring away, so only its ending can do it.
    ScriptMachine& again = Run(R"(<Script name="Ring" start="On"><State name="On">
                                      <HighlightUIAction highlightTarget="$Target"/></State></Script>)");
    Wait(0.2f);
    EXPECT_EQ(rings().size(), 1);
    again.End();
    Wait(0.5f);
    EXPECT_TRUE(rings().empty());
}

// The bubble's button is on the board, which the camera draws: a ring goes round it where it is on the display, and
// a frame goes in front of the bubble, which is drawn as a group of its own.
TEST_F(Highlights, ARingOrAFrameGoesRoundAThingOnTheBoardWhereItIsSeen) {
    CardGroupSpeechBubble& speech = GetView().GetBoardGroup().GetSpeechBubble();
    speech.SetDisplayState(SpeechDisplayState::HINT_BASIC);
    speech.SetHintButtonActive(true, true);
    Wait(0.2f);
    Node& button = speech.GetHintButton().GetNode();
    ASSERT_TRUE(button.GetIsActiveInHierarchy());
    BindGlobal("Button", button);
    // One target gets both marks, so that the ring in the interface and the frame in the scene can
    // be checked side by side.
    RunState(R"(<HighlightUIAction highlightTarget="$Button"/><HighlightColliderAction target="$Button"/>)");
    Wait(0.2f);
    const auto rings = ScreenManager::Instance().GetNode().GetComponentsInChildren<FollowTarget>();
    ASSERT_EQ(rings.size(), 1);
    const Rect seen = rings.front()->GetNode().Find("Frame")->GetWorldBounds();
    const Rect target = button.GetWorldBounds();
    // The button's bounds are in world space and the ring's are on the display, so the centre is
    // converted before the two are compared.
    const Vec2 middle = ScreenFit::WorldToScreenPos(target.GetCentre());
    EXPECT_NEAR(seen.GetCentre().x, middle.x, 1);
    EXPECT_NEAR(seen.GetCentre().y, middle.y, 1);
    // The difference of two converted corners gives the size on the display. If they land at x 100
    // and 180 the button is 80 wide, and the ring must be wider than 80 but narrower than 120.
    const Vec2 size = ScreenFit::WorldToScreenPos(target.GetMax()) - ScreenFit::WorldToScreenPos(target.m_min);
    EXPECT_GT(seen.m_size.x, size.x);
    EXPECT_LT(seen.m_size.x, size.x * 1.5f);

    const auto frames = World::Get().GetActiveScene().GetComponentsInChildren<GroupHighlight>();
    ASSERT_EQ(frames.size(), 1);
    const auto* bubble = button.GetComponentInParent<SortingGroup>();
    const auto* front = frames.front()->GetNode().GetComponent<SortingGroup>();
    ASSERT_TRUE(bubble && front);
    // Layer and order are compared together, as an order alone says nothing between groups on
    // different layers.
    EXPECT_GT((SortKey{front->GetLayer(), front->GetOrder()}), (SortKey{bubble->GetLayer(), bubble->GetOrder()}));
    EXPECT_TRUE(frames.front()->GetNode().GetWorldBounds().Contains(target.GetCentre()));

    // The ring goes while its target is hidden, and comes back with it.
    speech.SetHintButtonActive(false, true);
    Wait(0.2f);
    // Only the ring's Frame child is switched off. The ring itself stays, which is why the list
    // taken earlier can still be used when the button returns.
    EXPECT_FALSE(rings.front()->GetNode().Find("Frame")->GetIsActive());
    speech.SetHintButtonActive(true, true);
    Wait(0.2f);
    EXPECT_TRUE(rings.front()->GetNode().Find("Frame")->GetIsActive());
}

TEST_F(Highlights, TheWordsProgressUnderlinesTheLettersStillMissing) {
    // A new row for this test: LANEX has four letters of PLANET in it, none of DOG, and an X that
    // belongs to neither.
    Start(GameMode::ZEN, "LANEX");
    const ScriptMachine& machine = RunState(R"(<UpdateTargetWordProgress targetWord="PLANET" displayWord="$Shown"/>
                                               <UpdateTargetWordProgress targetWord="DOG" displayWord="$None"/>)",
                                            R"(<String name="Shown"/><String name="None"/>)");
    Step();
    auto& variables = const_cast<ScriptMachine&>(machine).GetVariables();
    // P and T are missing and stand apart, so each has an underline of its own around the plain
    // LANE. For DOG the three missing letters are neighbours and share one.
    EXPECT_EQ(variables.Get<std::string>("Shown"),
              "<style=HL><u color=#E673C9>P</u>LANE<u color=#E673C9>T</u></style>");
    EXPECT_EQ(variables.Get<std::string>("None"), "<style=HL><u color=#E673C9>DOG</u></style>");
}

} // namespace
} // namespace glyph::tutorial
