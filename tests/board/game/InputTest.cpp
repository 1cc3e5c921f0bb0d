/*
 * Feeds fingers, mouse, wheel and keys to a running game and checks what the board makes of them.
 * Carry leaves a card held, so that a test can look at the preview, while Drop lets it go and
 * Settle lets the board finish. What is shown, read with GetShownBoard or ReadCards, is kept apart
 * from what GetState holds, since a held card changes the first and not the second. Later tests
 * turn to the zoom and offset of the view, to the shapes of screens, and to co-op and preview
 * games.
 */
#include "BoardTest.h"
#include "board/groups/CardGroupFace.h"
#include "board/groups/ObjectSorter.h"
#include "board/groups/WordLines.h"
#include "board/hints/CardGroupSpeechBubble.h"
#include "board/hints/HintManager.h"
#include "board/looks/CameraController.h"

namespace glyph {
namespace {

using BoardInput = BoardTest;

TEST_F(BoardInput, AHeldCardPreviewsItsDropAndOnlyTheDropMakesAMove) {
    Start(GameMode::ZEN, "TCAX");
    // The number of logged actions, which must not change while a card is merely carried about.
    const size_t logSize = GetState().m_gameActions.size();
    // T goes from slot 0 to slot 2 and stays held. The row shows CATX with a line for its word,
    // but the rules still hold TCAX.
    Carry({0, 2, 0, 0});
    EXPECT_EQ(GetShownBoard(), "CATX");
    EXPECT_EQ(GetView().GetBoardGroup().GetWordLines().GetLines().size(), 1);
    EXPECT_EQ(GetState().GetBoardGroup().GetWord(), "TCAX");

    // Let go at the slot it came from, the card makes no move, and the turn's options stay away.
    Point(PointerPhase::MOVE, GetSlot(0));
    Drop();
    Settle();
    EXPECT_EQ(GetState().m_gameActions.size(), logSize);
    EXPECT_TRUE(GetView().GetBoardGroup().GetWordLines().GetLines().empty());
    EXPECT_FALSE(m_hud.m_showsTurnOptions);

    Drag(0, 2);
    EXPECT_EQ(ReadCards(), "CATX/");
    EXPECT_TRUE(m_hud.m_showsTurnOptions);
    EXPECT_TRUE(GetView().GetCanSelectCards());
}

// The room that the row opens is where the card lands, on either side of the gap and whichever way it was carried,
// even when the finger lifts a little beyond where the last frame drew it.
TEST_F(BoardInput, ACardLandsInTheRoomThatItsRowShowedWhenItWasLetGo) {
    // Places are counted in slots, so 0.55 is a little past the middle between slots 0 and 1.
    struct Case {
        int m_from;
        float m_heldAt;
        float m_liftedAt;
        const char* m_landed;
    };
    // The places lie on either side of the halfway points where the room changes. R held at 0.55
    // opens it after C and gives CRASH, though the finger lifts at 0.4, on the side where the
    // second case's 0.45 opens it before C and gives RCASH.
    for (const Case& drop :
         {Case{4, 0.55f, 0.4f, "CRASH/"}, Case{4, 0.45f, 0.6f, "RCASH/"}, Case{4, 1.6f, 1.4f, "CARSH/"},
          Case{1, 3.45f, 3.55f, "CSHAR/"}, Case{1, 3.55f, 3.45f, "CSHRA/"}}) {
        Start(GameMode::ZEN, "CASHR");
        const Vec2 from = GetSlot(drop.m_from);
        const auto getPlace = [&](float slot) { return GetSlot(0) + (GetSlot(1) - GetSlot(0)) * slot; };
        Point(PointerPhase::DOWN, from);
        for (int frame = 1; frame <= 10; ++frame)
            Point(PointerPhase::MOVE, from + (getPlace(drop.m_heldAt) - from) * (frame / 10.0f));
        const std::string shown = GetShownBoard();
        // The last move and the lift come after the shown row was read, so the card has to land by
        // what was shown and not by where the finger ended.
        Input::FeedPointer({PointerChange::MOUSE, PointerPhase::MOVE, getPlace(drop.m_liftedAt)});
        Point(PointerPhase::UP, getPlace(drop.m_liftedAt));
        Settle();
        EXPECT_EQ(ReadCards(), drop.m_landed) << "held at " << drop.m_heldAt << ", lifted at " << drop.m_liftedAt;
        // The slash is the row's end, which ReadCards adds and GetShownBoard does not.
        EXPECT_EQ(shown + "/", drop.m_landed);
    }
}

TEST_F(BoardInput, APressWhileMatchesPlayPicksNothingUnlessItIsStillDownWhenTheyEnd) {
    Start(GameMode::ZEN, "CATX");
    SubmitTurn(GetView());
    Point(PointerPhase::DOWN, GetSlot(3));
    Settle();
    EXPECT_FALSE(GetInput().GetHasCardSelected()) << "that press is too old";
    Drop();

    Lay(0, "CATX");
    SubmitTurn(GetView());
    // Waits until the last action in the log is being played, so that the next press comes near
    // the end of the matches. It picks nothing at once, but 0.6 seconds later the card is held
    // without a second press.
    WaitUntil([&] {
        return GetView().GetActionPlayer().GetAnimatedActionIndex() == std::ssize(GetState().m_gameActions) - 1;
    });
    Point(PointerPhase::DOWN, GetSlot(0));
    EXPECT_FALSE(GetInput().GetHasCardSelected());
    Wait(0.6f);
    EXPECT_TRUE(GetInput().GetHasCardSelected());
}

TEST_F(BoardInput, NoCardCanBePickedDuringAnUndo) {
    Start(GameMode::ADVANCED, "XQZJ");
    Drag(0, 2);
    GetView().GetRewinder().CancelCurrentAction();
    Carry({3, 0, 0, 0});
    // Makes sure that the undo is still running; if it were over, the next check would say nothing
    // about it.
    ASSERT_TRUE(GetView().GetRewinder().GetIsUndoing());
    EXPECT_FALSE(GetInput().GetHasCardSelected());
    Drop();
    Settle();
    EXPECT_EQ(ReadCards(), "XQZJ/");
    ExpectShowsTheGame();
}

TEST_F(BoardInput, TheFaceIsClickedOnlyByAPressThatEndsOnIt) {
    Start(GameMode::ZEN, "TCAX");
    const CardGroupFace& face = GetView().GetBoardGroup().GetFace();
    // This press begins on the face but is let go near a corner of the screen, so no hint appears.
    // The tap that follows both begins and ends on the face.
    Point(PointerPhase::DOWN, GetInput().WorldToScreen(face.GetNode().GetWorldPosition()));
    Point(PointerPhase::UP, {5, 5});
    EXPECT_FALSE(HintManager::Instance().GetIsShowing());
    Tap(face);
    EXPECT_EQ(HintManager::Instance().GetDisplayState(), SpeechDisplayState::HINT_BASIC);
}

// The face is pressed beside the cards. Where it reaches over one, the card is picked and the hint stays shut.
TEST_F(BoardInput, APressOverACardAndTheFacePicksTheCard) {
    Start(GameMode::ZEN, "TCAX");
    CardGroupVisualizer& row = GetView().GetBoardGroup();
    const float scale = row.GetNode().GetScale().x;
    const Vec2 last = row.GetSlotWorldPosition(3);
    // 1.5 to the side of the last card's middle is still on that card. The distance is in the
    // row's own units, so it is multiplied by the row's scale to get a place in the world.
    Point(PointerPhase::DOWN, GetInput().WorldToScreen(last + Vec2(1.5f * scale, 0)));
    ASSERT_TRUE(GetInput().GetHasCardSelected());
    EXPECT_EQ(GetInput().GetSelectedCard()->GetTile().m_value, "X");
    Drop();
    Settle();

    Node& face = row.GetFace().GetNode();
    // One tap opens the hint and the next shuts it, which leaves it shut for the press below.
    Tap(row.GetFace());
    EXPECT_EQ(HintManager::Instance().GetDisplayState(), SpeechDisplayState::HINT_BASIC);
    Tap(row.GetFace());
    EXPECT_FALSE(HintManager::Instance().GetIsShowing());

    // At 16 wide the face reaches over the last card, so a press on slot 3 falls on both.
    face.SetSizeDelta({16, face.GetSizeDelta().y});
    Point(PointerPhase::DOWN, GetSlot(3));
    ASSERT_TRUE(GetInput().GetHasCardSelected());
    EXPECT_EQ(GetInput().GetSelectedCard()->GetTile().m_value, "X");
    Drop();
    Settle();
    EXPECT_FALSE(HintManager::Instance().GetIsShowing());
    EXPECT_EQ(ReadCards(), "TCAX/");
}

TEST_F(BoardInput, TheWheelZoomsAndTheMiddleButtonPansWithNoCardHeld) {
    Start(GameMode::ZEN, "ABDE");
    const float zoom = GetInput().GetZoomAmount();
    Point(PointerPhase::MOVE, {207, 100});
    // Each notch multiplies the zoom by 0.9, so two of them make 0.81.
    for (int notch = 0; notch < 2; ++notch) {
        Input::FeedWheel({0, -1});
        Wait(0.1f);
    }
    EXPECT_NEAR(GetInput().GetZoomAmount(), zoom * 0.81f, 0.01f);
    // A game that is taken up again is fitted to the view afresh.
    GetInput().Initialize();
    Wait(0.1f);
    EXPECT_NEAR(GetInput().GetZoomAmount(), zoom, 0.01f);
    // Zoomed out again, so that the pan is also measured away from the fitted zoom.
    Input::FeedWheel({0, -1});
    Wait(0.1f);

    const float x = GetSlot(0).x;
    Input::FeedMouseButton(MouseButton::MIDDLE, true);
    // The first point is where the mouse already was. From there to 257 makes the 50 that the
    // cards must move on the screen.
    for (const float mouseX : {207.0f, 227.0f, 257.0f})
        Point(PointerPhase::MOVE, {mouseX, 100});
    EXPECT_NEAR(GetSlot(0).x, x + 50, 0.5f);
}

// A turn of the wheel that would take the zoom past a bound leaves the board where that bound puts it, neither
// turned over nor sliding away.
TEST_F(BoardInput, TheWheelMovesTheBoardOnlyAsFarAsItZooms) {
    Start(GameMode::ZEN, "ABDE");
    const Vec2 mouse = (GetSlot(1) + GetSlot(2)) / 2.0f + Vec2(10, 0);
    Point(PointerPhase::MOVE, mouse);
    const ObjectSorter& sorter = GetView().GetObjectSorter();
    // 300 notches would go far past 20, two more at that bound change nothing, and 12 the other
    // way stop at 0.1.
    for (const auto& [notches, bound] : {std::pair(300.0f, 20.0f), std::pair(2.0f, 20.0f), std::pair(-12.0f, 0.1f)}) {
        // Read again in each round, since the one before may have moved the board.
        const Vec2 centre = GetInput().ScreenToWorld(mouse);
        const Vec2 offset = sorter.GetOffset();
        const float zoom = GetInput().GetZoomAmount();
        Input::FeedWheel({0, notches});
        Step();
        EXPECT_FLOAT_EQ(GetInput().GetZoomAmount(), bound) << notches;
        // The place under the mouse stays where it is, and the offset's distance from it changes
        // by the same factor as the zoom. In the second round that is 20 / 20 = 1 and the board
        // does not move; in the third it is 0.1 / 20 = 0.005.
        const Vec2 expected = centre + (offset - centre) * (bound / zoom);
        EXPECT_NEAR(glm::distance(sorter.GetOffset(), expected), 0, 0.001f) << notches;
    }
}

// The board moves with the fingers' middle, and grows about the place where they first touched, by how much further
// apart they are than then: fingers that move along together and only then part leave the board moved, and grown
// about that place.
TEST_F(BoardInput, APinchMovesWithItsFingersAndScalesAboutWhereTheyBegan) {
    Start(GameMode::ZEN, "ABDE");
    const ObjectSorter& sorter = GetView().GetObjectSorter();
    const Vec2 offset = sorter.GetOffset();
    const float zoom = GetInput().GetZoomAmount();
    const Vec2 begin(2, 1);
    const Vec2 along(3, -2);
    // Puts finger 0 to the left of the middle and finger 1 to the right, each by the given
    // distance, so the gap between them is twice as wide.
    const auto fingers = [this](PointerPhase phase, Vec2 middle, float apart) {
        for (const int finger : {0, 1})
            Input::FeedPointer(
                {finger, phase, GetInput().WorldToScreen(middle + Vec2(finger == 0 ? -apart : apart, 0))});
        Step();
    };
    fingers(PointerPhase::DOWN, begin, 1);
    // The gap stays the same here, so the board is just moved along with the fingers.
    for (const float share : {0.5f, 1.0f})
        fingers(PointerPhase::MOVE, begin + along * share, 1);
    EXPECT_NEAR(glm::distance(sorter.GetOffset(), offset + along), 0, 0.01f);
    for (const float apart : {1.5f, 2.0f})
        fingers(PointerPhase::MOVE, begin + along, apart);
    EXPECT_NEAR(GetInput().GetZoomAmount(), zoom * 2, 0.01f);
    // The board grows about the place of the first touch, not about where the fingers are now.
    // From an offset of nothing this would be (2, 1) + ((3, -2) - (2, 1)) * 2 = (4, -5).
    const Vec2 expected = begin + (offset + along - begin) * 2.0f;
    EXPECT_NEAR(glm::distance(sorter.GetOffset(), expected), 0, 0.01f)
        << sorter.GetOffset().x << ", " << sorter.GetOffset().y;
    fingers(PointerPhase::UP, begin + along, 2);
}

TEST_F(BoardInput, APinchDropsTheHeldCardAndKeepsItsZoom) {
    Start(GameMode::ZEN, "ABDE");
    const float zoom = GetInput().GetZoomAmount();
    const Vec2 card = GetSlot(1);
    Point(PointerPhase::DOWN, card, 0);
    // The second finger makes this a pinch, and the card is let go. The gap then shrinks from 100
    // to 50, which halves the zoom.
    Point(PointerPhase::DOWN, card + Vec2(0, 100), 1);
    EXPECT_FALSE(GetInput().GetHasCardSelected());
    Point(PointerPhase::MOVE, card + Vec2(0, 50), 1);
    Point(PointerPhase::UP, card, 0);
    // Lifted on the first finger's place, but after that one has gone, so it no longer scales the
    // board.
    Point(PointerPhase::UP, card, 1);
    Wait(1);
    EXPECT_NEAR(GetInput().GetZoomAmount(), zoom / 2, 0.01f);
}

TEST_F(BoardInput, TheWholeCreatureIsInViewOnAnyScreen) {
    EXPECT_FLOAT_EQ(GetOrthographicSize(9.0f / 16), 22);
    EXPECT_FLOAT_EQ(GetOrthographicSize(16.0f / 9), 12);
    // 4:3 lies 0.634 of the way from 9:16 to 16:9, and 22 - 0.634 * 10 gives 15.66.
    EXPECT_NEAR(GetOrthographicSize(4.0f / 3), 15.66f, 0.01f);
    for (const char* letters : {"XQZJ", "XQZJXQZJXQZJXQ"}) {
        Start(GameMode::ZEN, letters);
        for (const Vec2 size : {Vec2(414, 736), Vec2(736, 414), Vec2(320, 800), Vec2(600, 600)}) {
            m_engine.GetWorld().SetDisplay({size});
            // The row is measured after a wait, to give the view time to fit itself to the new
            // display.
            Wait(1);
            const Rect row = GetView().GetBoardGroup().GetWorldBounds();
            EXPECT_GE(GetInput().WorldToScreen(row.m_min).x, 0) << letters << size.x;
            EXPECT_LE(GetInput().WorldToScreen(row.GetMax()).x, size.x) << letters << size.x;
        }
    }
}

TEST_F(BoardInput, InCoopYourHandIsAtTheBottomAndYourPartnersIsOutOfReach) {
    Start(GetGameData(GameMode::COOPERATIVE_ZEN));
    Wait(1);
    // GetSlot(0) is on the shared board, which lies between the hands: seat 0 is below it and seat
    // 1 above.
    EXPECT_LT(GetSlotOnScreen(GetView(), 0, 0).y, GetSlot(0).y);
    EXPECT_GT(GetSlotOnScreen(GetView(), 1, 0).y, GetSlot(0).y);
    Carry({0, 0, 1, 2});
    EXPECT_FALSE(GetInput().GetHasCardSelected());
    Drop();

    // Your own card is carried to the partner's hand, which does not take it, so it lands on the
    // shared board.
    Carry({0, 0, 0, 1});
    Drop();
    Settle();
    EXPECT_EQ(GetState().GetBoardGroup().GetCardCount(), 1) << "the nearest row that takes it";
    ExpectShowsTheGame();
}

// A hand that spells a word on your turn is told to spell it on the shared board, whatever that board's bubble said.
TEST_F(BoardInput, InCoopAHandThatSpellsAWordIsSentToTheSharedBoard) {
    Start(GetGameData(GameMode::COOPERATIVE_ZEN));
    Wait(1);
    CardGroupVisualizer& shared = *GetView().GetSharedGroupVisualizer();
    const auto getSpeech = [&shared] { return shared.GetSpeechBubble().GetDisplayState(); };
    Lay(GetState().GetYourPlayerIndex(), "CAT");
    EXPECT_EQ(getSpeech(), SpeechDisplayState::GROUP_INFO);
    EXPECT_EQ(shared.GetSpeechBubble().GetText(), "Spell on my body to earn points");
    // Puts the bubble in another state from outside; a single step has to bring the hand's message
    // back.
    shared.GetSpeechBubble().SetDisplayState(SpeechDisplayState::HINT_BASIC);
    Step();
    EXPECT_EQ(getSpeech(), SpeechDisplayState::GROUP_INFO);
    // A hand without a word has nothing to tell, so the bubble is hidden again.
    Lay(GetState().GetYourPlayerIndex(), "XQZ");
    EXPECT_EQ(getSpeech(), SpeechDisplayState::HIDDEN);
}

TEST_F(BoardInput, APreviewIsPlayedThroughItsPictureAndNeverEnds) {
    Start(GetGameData(GameMode::PREVIEW), "PreviewScene");
    m_engine.GetWorld().GetTemplates().AddText(
        "Picture.xml", R"(<Canvas><InputController previewMode="true" size="300 200" y="150"/></Canvas>)");
    // The texture has the same size as the picture that takes the input, 300 by 200.
    m_game->GetCameraController().SetupRenderTexture(300, 200);
    Instantiate("Picture", m_engine.GetWorld().GetPersistentScene())
        .GetComponentInChildren<InputController>()
        ->Initialize();
    // The second turn shows that submitting the first did not end the game. Moving T in TCAX to
    // slot 2 makes CATX, so each turn has a word that scores.
    for (int turn = 0; turn < 2; ++turn) {
        Lay(0, "TCAX");
        Drag(0, 2);
        const int64_t score = GetState().GetScore();
        Submit();
        EXPECT_GT(GetState().GetScore(), score);
        EXPECT_TRUE(GetView().GetCanSelectCards());
    }
}

TEST_F(BoardInput, TypingDoesNothingToTheGame) {
    Start(GameMode::ZEN, "ABDEFG");
    const std::string before = GetView().GetLetterStates();
    for (const Key key : {Key::W, Key::S, Key::M, Key::E, Key::DIGIT_1})
        Input::FeedKey(key, true);
    // Leaves time for a hint, a save or an ending to show, had one of the keys set it off.
    Wait(5);
    EXPECT_EQ(GetView().GetLetterStates(), before);
    EXPECT_FALSE(GetView().GetIsHintActive());
    EXPECT_FALSE(m_progress.GetGameFiles().GetHasSave(nullptr, GameMode::ZEN, false));
    EXPECT_TRUE(m_endings.empty());
}

} // namespace
} // namespace glyph
