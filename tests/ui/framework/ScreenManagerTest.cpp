/*
 * Runs the screen manager inside a real engine and checks what it shows, in which order, and how
 * the back key, the overlay, tabs, blockers and display changes act on it. All but the last test
 * share a fixture that instantiates a small canvas from template text; they ask the manager for
 * screens and step frames until the transitions are over. Where the shown screens are listed, they
 * are read from the children of the canvas's screen parent, so the order compared is that of
 * drawing. The last test has its own fixture, with a bezel and two screens of one type.
 */
#include "ui/framework/ScreenManager.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "support/LogCapture.h"
#include "ui/framework/LoadScreen.h"
#include "ui/framework/ScreenFit.h"
#include "ui/framework/TabScreen.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::ElementsAre;

// One class for each screen type, so that each can be registered and named in the markup by its
// own alias.
template <ScreenType TYPE>
struct PlainScreen : TabScreen {
    PlainScreen() : TabScreen(TYPE) {}
    int GetTabNotificationCount(TabType tab) override { return tab == TabType::END_STATS ? m_statsCount : 0; }
    // Starts above zero, so the badge of the stats tab is due as soon as High is shown. Tests
    // change it to drive the badge.
    int m_statsCount = 1;
};
using Low = PlainScreen<ScreenType::MAIN_MENU>;
using Middle = PlainScreen<ScreenType::PAUSE>;
using High = PlainScreen<ScreenType::SETTINGS>;
REGISTER_COMPONENT(Low);
REGISTER_COMPONENT(Middle);
REGISTER_COMPONENT(High);

// A piece, not a screen: it is expected between Low and High in the drawing order, and LoadScreen
// must refuse it. The counter shows whether loading it twice initializes it twice.
struct Ribbon : UIPiece {
    Ribbon() : UIPiece(20) {}
    void Initialize() override { ++m_initialized; }
    int m_initialized = 0;
};
REGISTER_COMPONENT(Ribbon);

class Screens : public testing::Test {
protected:
    Screens() {
        // Low and the LoadScreen stand in the canvas from the start, while Middle, High and Ribbon
        // exist only as templates until a test loads them. The templates have to be added before
        // "FewScreens" is instantiated from them.
        m_engine.GetWorld().GetTemplates().AddText("fixture.xml", R"(<Templates>
          <Template name="FewScreens">
            <Canvas class="CanvasScaler ScreenManager ScreenFit">
              <Node ref="screenParent" anchor="fill"><Node ref="hudArea"/><Page class="Low" name="Low"/><LoadScreen/></Node>
            </Canvas></Template>
          <Template name="Middle"><Dialog class="Middle"/></Template>
          <Template name="High">
            <Screen class="High">
              <Button name="Leave" click="GoBack" backKey="true"/>
              <Tab name="StatsTab" class="TabButton" tab="end-stats"><Node name="Dot" ref="tabBadge" active="false"/></Tab>
              <Node name="Levels" tabPage="end-levels"/><Node name="Stats" tabPage="end-stats"/>
              <Node name="Bar" anchor="top left right" height="40" safeZone="shrink-children"/>
            </Screen></Template>
          <Template name="Ribbon"><Ribbon/></Template></Templates>)");
        Instantiate("FewScreens", m_engine.GetWorld().GetPersistentScene());
    }

    static ScreenManager& Manager() { return ScreenManager::Instance(); }
    // Sixty frames are enough for the screens' transitions to end. A test that looks at a state
    // halfway steps the engine itself.
    void Settle() {
        for (int frame = 0; frame < 60; ++frame)
            m_engine.Step();
    }
    void PressBack() {
        Input::FeedKey(Key::ESCAPE, true);
        Input::FeedKey(Key::ESCAPE, false);
        Settle();
    }
    // From back to front.
    static std::vector<std::string> GetShown() {
        // A screen that is still leaving is listed too, since its node stays active until it is
        // gone. The HUD area has no UIElement in the markup and is left out.
        std::vector<std::string> names;
        for (const Node* child : Manager().GetHudArea().GetParent()->GetChildren()) {
            if (child->GetIsActive() && child->GetComponent<UIElement>())
                names.push_back(child->GetName());
        }
        return names;
    }

    Engine m_engine;
};

TEST_F(Screens, AreQueuedAndThenDrawnByLayerWhateverTheOrderOfRequests) {
    Manager().DisplayScreen<High>(false);
    Manager().DisplayScreen<Low>(false);
    EXPECT_EQ(Manager().LoadPiece<Ribbon>(), Manager().LoadPiece<Ribbon>());
    // Screens only queue until a frame runs, but a piece is there at once.
    EXPECT_THAT(GetShown(), ElementsAre("Ribbon"));
    Settle();
    EXPECT_THAT(GetShown(), ElementsAre("Low", "Ribbon", "High"));
    EXPECT_EQ(Manager().GetPiece<Ribbon>()->m_initialized, 1);

    // Without the false, the request replaces the screens that are open: High goes to the back at
    // once and stays listed until it has left.
    Manager().DisplayScreen(ScreenType::MAIN_MENU);
    EXPECT_THAT(GetShown(), ElementsAre("High", "Low", "Ribbon"));
    Settle();
    EXPECT_THAT(GetShown(), ElementsAre("Low", "Ribbon"));
}

TEST_F(Screens, OneThatIsFocusedWhileItLeavesStays) {
    UIScreen& low = *Manager().DisplayScreen(ScreenType::MAIN_MENU);
    Settle();
    low.OnLoseFocus();
    // A single frame, so that the screen has begun to leave but is not gone when the focus
    // returns.
    m_engine.Step();
    low.OnFocus();
    Settle();
    EXPECT_TRUE(low.GetIsShowing());
    EXPECT_EQ(low.GetNode().GetOpacity(), 1);
}

TEST_F(Screens, TheBackKeyRetracesTheWayThereEvenWhilePaused) {
    bool isStranded = false;
    const auto connection = Manager().m_stranded.Connect([&] { isStranded = true; });
    // With the time scale at zero, a transition that ran on scaled time would never end and the
    // lists below would be wrong.
    Time::SetScale(0);
    Manager().DisplayScreen(ScreenType::MAIN_MENU);
    Manager().DisplayScreen(*Manager().LoadScreen<Middle>());
    Manager().DisplayScreen(*Manager().LoadScreen<High>());
    // Forward to where it came from, and on again.
    Manager().DisplayScreen(ScreenType::PAUSE);
    Manager().DisplayScreen(ScreenType::SETTINGS);

    // The way was Low, Middle, High, Middle, High. Going forward to Middle counts as a return, so
    // two presses reach Low, not four. High has a backKey button and Middle has none, so a screen
    // of each kind is left. At Low nothing remains to go back to, and m_stranded fires.
    PressBack();
    EXPECT_THAT(GetShown(), ElementsAre("Middle"));
    PressBack();
    EXPECT_THAT(GetShown(), ElementsAre("Low"));
    EXPECT_FALSE(isStranded);
    PressBack();
    EXPECT_TRUE(isStranded);
}

TEST_F(Screens, TheOverlayHoldsTheBackKeyWhileItWaitsAndShowsAFailureUntilDismissed) {
    Manager().DisplayScreen(ScreenType::MAIN_MENU);
    auto& overlay = *Manager().DisplayScreen<LoadScreen>(false);
    Settle();
    PressBack();
    EXPECT_THAT(GetShown(), ElementsAre("Low", "LoadScreen"));

    // Gathers a letter from each callback that runs. The second failure replaces the first, so "a"
    // must never appear, and "closed" would mean that the callback came after the overlay had
    // gone.
    std::string calls;
    overlay.SetLoadState(false, "first", [&] { calls += "a"; });
    // Its callback runs before the overlay closes.
    overlay.SetLoadState(false, "<u>second", [&] { calls += overlay.GetIsShowing() ? "b" : "closed"; });
    Settle();
    // The message is shown as it was given: its "<u>" must appear as text and not be taken for
    // markup.
    EXPECT_EQ(overlay.GetNode().Find("Label")->Require<Label>().GetPlainText(), "<u>second");
    PressBack();
    EXPECT_EQ(calls, "");
    EXPECT_THAT(GetShown(), ElementsAre("Low", "LoadScreen"));
    EventSystem::Click(*overlay.GetNode().Find("Okay"));
    Settle();
    EXPECT_EQ(calls, "b");
    EXPECT_THAT(GetShown(), ElementsAre("Low"));

    // A failure reported with no wait before it leaves the back key free.
    overlay.SetLoadState(false, "third", [&] { calls += "c"; });
    Settle();
    EXPECT_FALSE(overlay.GetIsInLoadState());
    PressBack();
    EXPECT_EQ(calls, "bc");
    EXPECT_THAT(GetShown(), ElementsAre("Low"));
}

TEST_F(Screens, OneLoadedByNameWaitsUnseenForAFrameButOneAlreadyThereShowsAtOnce) {
    UIScreen* middle = Manager().LoadAndDisplayScreen("Middle", false);
    ASSERT_NE(middle, nullptr);
    EXPECT_FALSE(middle->GetIsShowing());
    EXPECT_EQ(middle->GetNode().GetOpacity(), 0);
    Settle();
    EXPECT_TRUE(middle->GetIsShowing());
    EXPECT_EQ(middle->GetNode().GetOpacity(), 1);

    // Hiding keeps the screen loaded, so the second request returns the same object and shows it
    // without a frame in between.
    Manager().HideScreen(middle);
    Settle();
    EXPECT_EQ(Manager().LoadAndDisplayScreen("Middle", false), middle);
    EXPECT_TRUE(middle->GetIsShowing());
}

TEST_F(Screens, AMissingOrWrongTemplateGivesNothing) {
    const LogCapture log;
    EXPECT_FALSE(Manager().LoadAndDisplayScreen("Nowhere", true));
    EXPECT_FALSE(Manager().LoadScreen("Ribbon"));
    EXPECT_FALSE(Manager().GetScreen(ScreenType::SHOP));
    // One error for each call: no such template, a template whose root is a piece and not a
    // screen, and a type that no loaded screen has.
    EXPECT_EQ(log.GetErrors().size(), 3u);
}

TEST_F(Screens, ATabButtonShowsItsPageAndItsBadge) {
    High& screen = *Manager().DisplayScreen<High>();
    const Node& high = screen.GetNode();
    Settle();
    EventSystem::Click(*high.Find("StatsTab"));
    EXPECT_FALSE(high.Find("Levels")->GetIsActive());
    EXPECT_TRUE(high.Find("Stats")->GetIsActive());
    // The template has the dot inactive, so it is the count of 1 that has turned it on.
    EXPECT_TRUE(high.Find("Dot")->GetIsActive());
    // The badge follows its tab's count in the next frame.
    for (const int count : {0, 3, 0}) {
        screen.m_statsCount = count;
        m_engine.Step();
        EXPECT_EQ(high.Find("Dot")->GetIsActive(), count > 0) << count;
    }
}

// A blocker covers a node when it is drawn after it and over its centre.
TEST_F(Screens, ABlockerCoversOnlyWhatItLiesOverFromAbove) {
    m_engine.GetWorld().SetDisplay({{414, 736}});
    Node& low = Manager().DisplayScreen<Low>()->GetNode();
    Settle();
    // Drawn after every screen.
    Node& high = low.GetParent()->AddChild("Top");
    high.SetAnchors(Vec2(0), Vec2(1));
    Node& spot = low.AddChild("Spot");
    spot.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    spot.SetSizeDelta(Vec2(10));
    const auto addBlocker = [](Node& parent, Vec2 min, Vec2 max) -> Node& {
        Node& cover = parent.AddChild("Cover");
        cover.SetAnchors(min, max);
        cover.AddComponent<Blocker>();
        return cover;
    };
    // Neither of the first two blockers covers the spot: this one spans a fifth of each axis while
    // the spot's centre is at half, and the next fills the screen but is drawn before the spot.
    Node& aside = addBlocker(high, Vec2(0), Vec2(0.2f));
    addBlocker(low, Vec2(0), Vec2(1)).SetSiblingIndex(0);
    Settle();
    EXPECT_FALSE(Manager().GetIsCovered(spot));
    Node& over = addBlocker(high, Vec2(0), Vec2(1));
    Settle();
    EXPECT_TRUE(Manager().GetIsCovered(spot));
    // From here no frame is stepped, so the answer must follow a blocker's active state and bounds
    // as they are now.
    over.SetActive(false);
    EXPECT_FALSE(Manager().GetIsCovered(spot));
    aside.SetAnchors(Vec2(0), Vec2(1));
    EXPECT_TRUE(Manager().GetIsCovered(spot));
}

TEST_F(Screens, TurningTheDisplayRescalesWithoutDrift) {
    const Node& bar = *Manager().DisplayScreen<High>()->GetNode().Find("Bar");
    int settled = 0;
    const auto connection = ScreenFit::Instance().m_settled.Connect([&] { ++settled; });
    for (const Display display :
         {Display{{414, 736}, {.m_top = 30}}, {{736, 414}, {.m_left = 30}}, {{414, 736}, {.m_top = 30}}}) {
        m_engine.GetWorld().SetDisplay(display);
        Settle();
        EXPECT_FLOAT_EQ(ScreenFit::Instance().GetScreenScale(), 1);
        EXPECT_NEAR(bar.GetWorldBounds().GetMax().y, display.m_size.y, 0.01);
        // The bar grows by the unsafe top edge: 70, then 40 when the edge is at the left, then 70
        // again. Drift would show in the third value.
        EXPECT_NEAR(bar.GetSize().y, 40 + display.m_unsafeEdges.m_top, 0.01);
    }
    // Three displays are set, but the signal is expected only twice.
    EXPECT_EQ(settled, 2);
}

// A display with a bezel over its top edge, and a screen that a later scene brought again.
class BezelScreens : public testing::Test {
protected:
    BezelScreens() {
        m_engine.GetWorld().GetTemplates().AddText("fixture.xml", R"(<Templates>
          <Template name="BezelScreens">
            <Canvas class="CanvasScaler ScreenManager ScreenFit" isUsingBezelDisplay="true">
              <Node ref="bezelOffset" anchor="top left right" height="30"/>
              <Node ref="screenParent" anchor="fill">
                <Node ref="hudArea"/><Page class="Low" name="Low"/><Page class="Low" name="LowAgain"/>
                <Label ref="debugLog" name="DebugLog"/>
              </Node>
            </Canvas></Template></Templates>)");
        Instantiate("BezelScreens", m_engine.GetWorld().GetPersistentScene());
        m_engine.GetWorld().SetDisplay(Display{{414, 736}, {}});
        m_engine.Step();
    }

    Engine m_engine;
};

TEST_F(BezelScreens, EveryScreenOfTheTypeShowsItsContentBelowTheBezelOnce) {
    ScreenManager& manager = ScreenManager::Instance();
    EXPECT_TRUE(manager.GetIsUsingBlackBar());
    EXPECT_FALSE(manager.GetIsUsingTallDisplay());
    UIScreen* shown = manager.DisplayScreen(ScreenType::MAIN_MENU);
    // The second request must not wrap the content again, which is why each safe area is checked
    // for a single child below.
    manager.DisplayScreen(ScreenType::MAIN_MENU);
    for (int frame = 0; frame < 60; ++frame)
        m_engine.Step();
    ASSERT_NE(shown, nullptr);
    // Both screens of the type are shown, and the later one in the canvas is returned.
    EXPECT_EQ(shown->GetNode().GetName(), "LowAgain");
    for (const std::string_view name : {"Low", "LowAgain"}) {
        const Node& screen = *manager.GetNode().Find(name);
        EXPECT_TRUE(screen.Require<UIScreen>().GetIsShowing()) << name;
        const Node& safeArea = *screen.FindChild("SafeZoneParent");
        ASSERT_EQ(safeArea.GetChildren().size(), 1u) << name;
        const Node& offset = *safeArea.GetChildren().front();
        EXPECT_EQ(offset.GetName(), "OffsetChild");
        EXPECT_EQ(offset.GetChildren().front()->GetName(), "Body");
        // The bezel's 30 comes off the top: the height is 706 and the lower edge stays on that of
        // the safe area.
        EXPECT_NEAR(offset.GetWorldBounds().m_size.y, 736 - 30, 0.01);
        EXPECT_NEAR(offset.GetWorldBounds().m_min.y, safeArea.GetWorldBounds().m_min.y, 0.01);
        // The backdrop still covers the whole display.
        EXPECT_GE(screen.GetChildren().front()->GetWorldBounds().m_size.y, 736);
    }

    manager.SetText("one");
    manager.SetText("two");
    const Node& log = *manager.GetNode().Find("DebugLog");
    EXPECT_EQ(log.Require<Label>().GetText(), "one\ntwo\n");
    // The log must be the last child, so that it is drawn over the screens.
    EXPECT_EQ(log.GetParent()->GetChildren().back(), &log);
}

} // namespace
} // namespace glyph
