/*
 * Exercises the small interface widgets on a test stage: each test shows a node from markup, steps
 * frames or feeds taps, and reads the node back. Several tests set the time scale to 0 to prove
 * that a widget runs on unscaled time. The pull-to-refresh tests share a fixture that turns
 * pointer drags into a given pull and counts the refreshes announced.
 */
#include "core/Workers.h"
#include "engine/animation/Animator.h"
#include "engine/render/Graphic.h"
#include "engine/render/Slab.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "platform/Links.h"
#include "support/StageTest.h"
#include "ui/coop/DebugDownloadGame.h"
#include "ui/widgets/FillBar.h"
#include "ui/widgets/LayoutWidgets.h"
#include "ui/widgets/RawImageScroll.h"
#include "ui/widgets/RotateIcon.h"
#include "ui/widgets/TyperText.h"
#include "ui/widgets/UIParticleScaler.h"
#include "ui/widgets/UIRefreshControl.h"
#include "ui/widgets/UpgradeTickParent.h"

namespace glyph {
namespace {

using Widgets = StageTest;

TEST_F(Widgets, ATyperRestsAtSentenceEndsAndReportsOnce) {
    // Tags do not count as characters: the plain text is "Hi. Bye", seven long. So 2 is "Hi", 3
    // takes in the full stop where the mascot rests, and 7 is the whole.
    Show("<Label class='TyperText' text='&lt;u>Hi&lt;/u>. Bye' mascot='Mascot'/><Animator name='Mascot'/>");
    auto& typer = Get("Label").Require<TyperText>();
    const auto state = [this] {
        return std::pair(Get("Label").Require<Label>().GetMaxVisibleCharacters(),
                         Get("Mascot").Require<Animator>().GetBool("talking"));
    };
    int completions = 0;
    typer.m_onCompleteCallback = [&] { ++completions; };
    // With time stopped, the typing below advances only if it ignores the time scale.
    Time::SetScale(0);

    typer.StartAnim();
    EXPECT_EQ(state(), std::pair(0, true));
    Step();
    EXPECT_EQ(state(), std::pair(2, true));
    Step(11);
    EXPECT_EQ(state(), std::pair(3, false));
    Step(10);
    EXPECT_EQ(state(), std::pair(7, true));
    // The last letter being visible is not yet the end: the mascot still talks, and the callback
    // waits for the closing rest.
    EXPECT_EQ(completions, 0);
    Step(60);
    EXPECT_EQ(state(), std::pair(7, false));
    EXPECT_EQ(completions, 1);

    typer.StartAnim();
    Step();
    // Skipping shows everything and stops the talking without reporting completion, and hiding the
    // label during a restarted run does not report either, so the count stays at 1.
    typer.SkipToMax();
    EXPECT_EQ(state(), std::pair(Label::ALL_CHARACTERS, false));
    typer.ResetAnimAtIndex(5);
    Get("Label").SetActive(false);
    Step(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(Widgets, LevelTicksCycleTheirColoursWhenMadeAndRepeatTheLastWhenRefreshed) {
    auto& ticks = Show("<Row class='UpgradeTickParent' unlitColour='#000000'/>").Require<UpgradeTickParent>();
    const std::array colours = {Colour::Parse("#FF0000"), Colour::Parse("#00FF00"), Colour::Parse("#0000FF")};
    // One letter for each tick in order. The unlit colour is black, so a tick with no channel
    // above zero reads as a dash.
    const auto shown = [&] {
        std::string names;
        for (const Slab* tick : ticks.GetNode().GetComponentsInChildren<Slab>()) {
            const Colour& colour = tick->GetColour();
            names += colour.r > 0 ? 'r' : colour.g > 0 ? 'g' : colour.b > 0 ? 'b' : '-';
        }
        return names;
    };
    ticks.Initialize(2, 5, colours);
    EXPECT_EQ(shown(), "rg---");
    // Five levels over three colours go round again as rgbrg; after a refresh, the levels past the
    // third hold the last colour instead.
    ticks.Initialize(5, 5, colours);
    Step();
    EXPECT_EQ(shown(), "rgbrg");
    ticks.Refresh();
    EXPECT_EQ(shown(), "rgbbb");
    // Enabling it refreshes it too.
    ticks.Initialize(5, 5, colours);
    Step();
    ticks.GetNode().SetActive(false);
    ticks.GetNode().SetActive(true);
    EXPECT_EQ(shown(), "rgbbb");
    // With no colours to light them in, the reached levels stay unlit.
    ticks.Initialize(3, 4, {});
    Step();
    ticks.Refresh();
    EXPECT_EQ(shown(), "----");
    ticks.Initialize(5, 5, colours);
    // Lowering the level afterwards recolours the ticks and keeps all five of them.
    ticks.SetCurrentLevel(1);
    Step();
    EXPECT_EQ(shown(), "r----");
    ticks.Cleanup();
    Step();
    EXPECT_EQ(shown(), "");
}

TEST_F(Widgets, OnlyWebAndMailLinksAreOpened) {
    std::string opened;
    // Notes the address in place of opening it. The lambda holds a reference to a local, so the
    // opener is reset before the test ends.
    Links::SetOpener([&](const std::string& url) { return !(opened = url).empty(); });
    auto& label = Show("<Label class='LinkOpener' size='300 40'/>").Require<Label>();
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org/a?b=1", "https://example.org/a?b=1"},
        {"MAILTO:help@example.org?subject=A word", "MAILTO:help@example.org?subject=A%20word"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"--help", ""},
        {"/usr/bin/https://", ""},
    };
    for (const auto& [address, expected] : cases) {
        label.SetText(fmt::format("<link=\"{}\">a link</link>", address));
        // The label is 300 wide, so 140 from its middle is still inside it but beyond the text of
        // the link.
        Tap(GetMiddle("Label") + Vec2(140, 0));
        EXPECT_EQ(opened, "");
        Tap(GetMiddle("Label"));
        EXPECT_EQ(std::exchange(opened, ""), expected);
    }
    // A line break makes the address unacceptable even though its scheme is allowed.
    EXPECT_FALSE(Links::OpenUrl("https://example.org/\n--flag"));
    Links::SetOpener({});
}

TEST_F(Widgets, BarsFillAndBackgroundsDriftEvenWhenPaused) {
    auto& bar =
        Show("<FillBar width='200'/><Image class='RawImageScroll' sprite='icons/dot' size='50'/>").Require<FillBar>();
    // A quarter of 200 is 50, and an amount above 1 is held to the full width.
    for (const auto& [amount, width] : {std::pair(0.25f, 50), {7, 200}}) {
        bar.SetFillAmount(amount);
        Step();
        EXPECT_EQ(Get("Fill").GetSize().x, width);
    }
    bar.SetColours(Colour::Parse("sun"), Colour::Parse("ink"));
    EXPECT_EQ(Get("Fill").Require<Graphic>().GetColour(), Colour::Parse("sun"));

    Time::SetScale(0);
    Step(27);
    EXPECT_NEAR(Get("Image").Require<RawImageScroll>().GetOffset().y, 0.5, 0.001);
}

TEST_F(Widgets, AnIconTurnsClockwiseAndGoesOnTurningWhilePaused) {
    Node& icon = Show("<Icon class='RotateIcon' rotateSpeed='0.5' icon='autorenew'/>");
    const float start = icon.GetRotation();
    Step(30);
    // Clockwise is negative. Thirty frames at speed 0.5 make a quarter turn, and thirty more with
    // time stopped make the second.
    EXPECT_NEAR(icon.GetRotation() - start, -90, 0.01);
    Time::SetScale(0);
    Step(30);
    EXPECT_NEAR(icon.GetRotation() - start, -180, 0.01);
}

// Made for an interface drawn 1.1 pixels a unit, they take the screen's scale when first shown, and keep it.
TEST_F(Widgets, InterfaceParticlesTakeTheScreensScaleOnceAndHoldIt) {
    World::Get().SetDisplay({{828, 1472}});
    World::Get().GetTemplates().AddText("SparkStage.xml",
                                        "<Canvas class='CanvasScaler ScreenFit'><Node name='Sparks' "
                                        "class='UIParticleScaler' scale='0.5' active='false'/></Canvas>");
    // The node starts inactive, so the canvas has a frame to work out its scale, 2 on this
    // display, before the particles read it.
    Node& sparks = *Instantiate("SparkStage", World::Get().GetActiveScene()).Find("Sparks");
    Step();
    sparks.SetActive(true);
    Step();
    EXPECT_NEAR(sparks.GetScale().x, 0.5f * 2 / 1.1f, 0.001f);
    // Both the node's scale and the display change here, yet 0.5 * 2 / 1.1 comes back: the first
    // reading is applied again, not a new one.
    sparks.SetScale(Vec2(3));
    World::Get().SetDisplay({});
    Step(2);
    EXPECT_NEAR(sparks.GetScale().y, 0.5f * 2 / 1.1f, 0.001f);
}

TEST_F(Widgets, TheDownloadDebuggerStartsWhenTheDictionaryHasLoadedOrWhenRun) {
    Show("<Node name='Waiting' class='DebugDownloadGame'/><Node name='Run' class='DebugDownloadGame'/>");
    auto& waiting = Get("Waiting").Require<DebugDownloadGame>();
    auto& run = Get("Run").Require<DebugDownloadGame>();
    run.RunDebug();
    EXPECT_TRUE(run.GetHasStarted());
    // Waiting needs the dictionary, so the background work has to finish and a frame has to pass
    // before it starts; the other was started by hand above.
    Workers::WaitUntilIdle();
    Step();
    EXPECT_TRUE(waiting.GetIsReadyToStart());
    EXPECT_TRUE(waiting.GetHasStarted());
}

TEST_F(Widgets, BendTheLayout) {
    Show("<MaxSizeLayoutElement name='Wide' width='600'/>"
         "<CustomSizeFitter name='Fit' height='5'><Node height='10'/><Node height='20' "
         "active='false'/></CustomSizeFitter>"
         "<AnimatableHorizontalLayoutGroup name='Line' arranging='false' size='100 10' gap='0'>"
         "<Node name='A' size='10'/><Node name='B' size='10'/></AnimatableHorizontalLayoutGroup>");
    // The element asks for 600. The landscape display holds it to 440, and the portrait one lets
    // it have the whole.
    for (const auto& [display, width] : {std::pair(Vec2(736, 414), 440), {{414, 736}, 600}}) {
        World::Get().SetDisplay({display});
        Step();
        EXPECT_EQ(Get("Wide").GetSize().x, width);
    }
    // 35 is the fitter's own 5 plus 10 and 20, so the inactive child counts. Resizing a child to
    // 99 and initializing again must not alter the sum.
    for (int call = 0; call < 2; ++call) {
        Get("Fit").Require<CustomSizeFitter>().Initialize();
        Get("Fit").GetChildren().front()->SetSizeDelta(Vec2(99));
        Step();
        EXPECT_EQ(Get("Fit").GetSize().y, 35);
    }

    Get("A").SetActive(false);
    Step();
    EXPECT_EQ(Get("B").GetLocalPosition().x, -35);
    Get("Line").Require<AnimatableHorizontalLayoutGroup>().SetIsArranging(true);
    Step();
    EXPECT_EQ(Get("B").GetLocalPosition().x, -45);
}

class PullToRefresh : public StageTest {
protected:
    PullToRefresh() {
        m_control =
            &Show("<RefreshList anchor='fill' pullToRefresh='150' pullToCancel='45'><Node height='50'/></RefreshList>")
                 .Require<UIRefreshControl>();
        m_connection = m_control->m_onRefresh.Connect([this] { ++m_refreshes; });
    }

    // The scroll offset is negative while the list is pulled open; the sign is turned so that a
    // larger pull is a larger number.
    float GetPull() const { return -m_control->GetNode().Require<ScrollView>().GetOffset(); }
    // Drags one unit at a time until the list itself reaches the pull, in either direction, so
    // resistance in the list does not matter. The 500 moves are a limit for a pull it cannot
    // reach. The pointer stays down until LetGo.
    void PullTo(float pull) {
        const float way = pull > GetPull() ? -1 : 1;
        Feed(PointerPhase::DOWN, {200, 500});
        for (int pixel = 0; pixel < 500 && (GetPull() - pull) * way > 0; ++pixel)
            Feed(PointerPhase::MOVE, Input::GetMousePosition() + Vec2(0, way));
    }
    void LetGo() {
        Release();
        Step(90);
    }

    UIRefreshControl* m_control;
    Connection m_connection;
    int m_refreshes = 0;
};

TEST_F(PullToRefresh, RefreshesOnceHoweverTheOpenListMoves) {
    PullTo(120);
    // 120 of the 150 needed is 0.8, so letting go here starts nothing.
    EXPECT_NEAR(m_control->GetProgress(), 0.8, 0.01);
    LetGo();
    EXPECT_EQ(m_refreshes, 0);

    // 151 passes the threshold and refreshes once. The list then rests open at 150, and pulling on
    // to 260 during that refresh must not start a second.
    for (const float pull : {151, 260}) {
        PullTo(pull);
        LetGo();
        EXPECT_EQ(m_refreshes, 1);
        EXPECT_EQ(GetPull(), 150);
        EXPECT_TRUE(Get("Spinner").GetIsActive());
    }
    m_control->EndRefreshing(false);
    Step(90);
    EXPECT_EQ(GetPull(), 0);
}

TEST_F(PullToRefresh, PushingTheListShutCallsItOff) {
    // Opens the list and marks it as refreshing without announcing it, which is why the count is
    // still 0 at the end.
    m_control->RefreshVisual();
    Step(90);
    // Pushed back to 60 the refresh goes on, being above the cancelling limit of 45; at 40 it is
    // called off and the list shuts.
    PullTo(60);
    LetGo();
    EXPECT_TRUE(m_control->GetIsRefreshing());
    PullTo(40);
    LetGo();
    EXPECT_FALSE(m_control->GetIsRefreshing());
    EXPECT_EQ(GetPull(), 0);
    EXPECT_EQ(m_refreshes, 0);
}

TEST_F(PullToRefresh, AnErrorStaysInViewUntilTheNextPull) {
    // Ends the refresh from within its own signal. It relies on the fixture's listener, connected
    // earlier, having counted first: the count is 1 for the first refresh, which therefore fails,
    // and 2 for the next, which succeeds.
    const Connection failsAtOnce =
        m_control->m_onRefresh.Connect([this] { m_control->EndRefreshing(m_refreshes == 1); });
    m_control->Refresh();
    Step(90);
    EXPECT_EQ(GetPull(), 150);
    EXPECT_TRUE(Get("Failure").GetIsActive());
    PullTo(170);
    LetGo();
    EXPECT_EQ(m_refreshes, 2);
    EXPECT_EQ(GetPull(), 0);
    EXPECT_FALSE(Get("Failure").GetIsActive());
}

} // namespace
} // namespace glyph
