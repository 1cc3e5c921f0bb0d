#include "TutorialRig.h"
#include "board/game/AnimatedState.h"
#include "board/groups/CardGroupVisualizer.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "tutorial/TextPopupManager.h"
#include "ui/hud/InputScreen.h"
#include "ui/tutorial/TipPlace.h"
#include "ui/widgets/TyperText.h"

namespace glyph::tutorial {
namespace {

class TextPopups : public TutorialTest {
protected:
    TextPopups() { Start(GameMode::ZEN, "CATS"); }

    static TutorialExplanationPiece& GetPanel() {
        return *ScreenManager::Instance().GetPiece<TutorialExplanationPiece>();
    }
    static std::string GetShownText() {
        const auto* panel = ScreenManager::Instance().GetPiece<TutorialExplanationPiece>();
        return panel && panel->GetNode().GetIsActiveInHierarchy() ? panel->GetText() : "";
    }
    static Node& GetContinueButton() { return GetPanel().GetNode().GetComponentInChildren<Button>()->GetNode(); }
    static bool GetIsContinueOffered() {
        return !GetShownText().empty() || ScreenManager::Instance().GetPiece<TutorialExplanationPiece>()
                   ? GetContinueButton().GetIsActiveInHierarchy()
                   : false;
    }
    // Until the script is in that state, noting what each frame showed: its text, and whether the board was free.
    std::vector<std::pair<std::string, bool>> WatchUntil(const ScriptMachine& machine, std::string_view state) {
        std::vector<std::pair<std::string, bool>> seen;
        WaitUntil([&] {
            std::pair frame{GetShownText(), InputScreen::GetCanSelect()};
            if (seen.empty() || seen.back() != frame)
                seen.push_back(frame);
            return machine.GetActiveStateName() == state || (frame.first == "Three." && GetIsContinueOffered());
        });
        return seen;
    }
};

TEST_F(TextPopups, StepsWithoutContinueLeaveTheBoardFreeAndOneWithContinueHoldsItUntilPressed) {
    const ScriptMachine& machine = RunState(R"(
        <DisplayTextAction completeEvent="Done">
            <TextPopup text="One." displayContinue="false"/>
            <TextPopup text="Two." displayContinue="false"/>
            <TextPopup text="Three."/>
        </DisplayTextAction>)");
    EXPECT_THAT(WatchUntil(machine, "End"),
                testing::ElementsAre(testing::Pair("", true), testing::Pair("One.", true), testing::Pair("Two.", true),
                                     testing::Pair("Three.", false)));
    EXPECT_TRUE(GetPanel().GetIsInteractable());
    Wait(1);
    EXPECT_EQ(machine.GetActiveStateName(), "Start");

    Press(GetContinueButton());
    EXPECT_EQ(machine.GetActiveStateName(), "End");
    EXPECT_TRUE(InputScreen::GetCanSelect());
    Wait(0.2f);
    EXPECT_FALSE(GetIsContinueOffered());
}

TEST_F(TextPopups, AStepWithNothingToSayEndsAtOnceOrOffersContinueAtOnce) {
    const ScriptMachine& quiet =
        RunState(R"(<DisplayTextAction><TextPopup displayContinue="false"/></DisplayTextAction>)");
    Wait(0.1f);
    EXPECT_EQ(quiet.GetActiveStateName(), "End");

    const ScriptMachine& waiting =
        RunState(R"(<DisplayTextAction><TextPopup darkenBackground="true"/></DisplayTextAction>)");
    Wait(0.5f);
    ASSERT_TRUE(GetIsContinueOffered());
    EXPECT_FALSE(InputScreen::GetCanSelect());
    EXPECT_TRUE(GetPanel().GetIsDarkened());
    Press(GetContinueButton());
    EXPECT_EQ(waiting.GetActiveStateName(), "End");
    EXPECT_FALSE(GetPanel().GetIsDarkened());
    EXPECT_TRUE(InputScreen::GetCanSelect());
}

TEST_F(TextPopups, APlaceholderShowsItsVariableAsItIsNow) {
    ScriptMachine& machine = RunState(R"(
        <DisplayTextAction tutorialDisplayAnchor="bottom">
            <TextPopup text="{0} moves, {1}!" variableNames="Moves" displayContinue="false"/>
            <TextPopup text="Spell {0}." displayContinue="true"><DynamicTextValue value="$Word"/></TextPopup>
        </DisplayTextAction>)",
                                      R"(<Int name="Moves" value="2"/><String name="Word" value="CAT"/>)");
    WaitUntil([] { return GetShownText() == "2 moves, {1}!"; });
    machine.GetVariables().Set("Moves", 3);
    Step();
    EXPECT_EQ(GetPanel().GetText(), "3 moves, {1}!");
    WaitUntil([] { return GetIsContinueOffered(); });
    EXPECT_EQ(GetPanel().GetText(), "Spell CAT.");
    // Kept to the bottom, clear of the row.
    EXPECT_LT(GetPanel().GetNode().Find("Sheet")->GetWorldBounds().GetMax().y, 736 / 2);
}

TEST_F(TextPopups, WithoutCleanUpThePanelStaysAndTheBoardStaysAsTheLastStepLeftIt) {
    const ScriptMachine& machine = RunState(R"(
        <DisplayTextAction cleanupOnComplete="false">
            <TextPopup text="Look at the row." darkenBackground="true" displayContinue="false"/>
        </DisplayTextAction>)");
    WaitUntil([&] { return machine.GetActiveStateName() == "End"; });
    Wait(0.5f);
    EXPECT_EQ(GetPanel().GetText(), "Look at the row.");
    EXPECT_TRUE(GetPanel().GetNode().GetIsActiveInHierarchy());
    EXPECT_TRUE(GetPanel().GetIsDarkened());
    EXPECT_TRUE(InputScreen::GetCanSelect());

    RunState("<HideTextAction/>");
    Wait(0.1f);
    EXPECT_FALSE(GetPanel().GetIsDarkened());
}

// One script moving on, or hiding its texts, leaves another's text up, still waiting for its Continue.
TEST_F(TextPopups, AScriptTakesDownOnlyItsOwnText) {
    ScriptMachine& first = Run(R"(
        <Script name="First" start="Talk">
            <State name="Talk"><DisplayTextAction><TextPopup text="Mine."/></DisplayTextAction>
                <On event="Go" to="Hide"/></State>
            <State name="Hide"><HideTextAction/></State>
        </Script>)",
                               "First");
    Wait(0.5f);
    const ScriptMachine& second = RunState(R"(<DisplayTextAction><TextPopup text="Yours."/></DisplayTextAction>)");
    WaitUntil([] { return GetShownText() == "Yours." && GetIsContinueOffered(); });
    first.SendEvent("Go");
    Wait(0.5f);
    EXPECT_EQ(first.GetActiveStateName(), "Hide");
    EXPECT_EQ(GetShownText(), "Yours.");
    ASSERT_TRUE(GetIsContinueOffered());
    Press(GetContinueButton());
    EXPECT_EQ(second.GetActiveStateName(), "End");
}

// As on the menus and in the intro.
using TextsWithoutAGame = TextPopups;

TEST_F(TextsWithoutAGame, AreTypedAndContinued) {
    m_game->GetNode().Destroy();
    Step();
    const ScriptMachine& machine = RunState(R"(<DisplayTextAction><TextPopup text="Welcome!"/></DisplayTextAction>)");
    WaitUntil([] { return GetIsContinueOffered(); });
    EXPECT_EQ(GetShownText(), "Welcome!");
    Press(GetContinueButton());
    EXPECT_EQ(machine.GetActiveStateName(), "End");
}

TEST_F(TextPopups, ThePanelMakesWayForThePauseMenuThoughTimeStandsStill) {
    RunState(R"(<DisplayTextAction><TextPopup text="Hello!"/></DisplayTextAction>)");
    Wait(0.5f);
    EXPECT_EQ(GetPanel().GetNode().GetOpacity(), 1);
    m_game->SetIsPaused(true);
    ScreenManager::Instance().DisplayScreen(ScreenType::PAUSE, false);
    Wait(0.5f);
    EXPECT_LT(GetPanel().GetNode().GetOpacity(), 0.05f);
    ScreenManager::Instance().HideScreen(ScreenType::PAUSE);
    m_game->SetIsPaused(false);
    Wait(0.5f);
    EXPECT_GT(GetPanel().GetNode().GetOpacity(), 0.95f);
}

// The game's tips at the bottom may name the bulb beside them, so they must leave it in view; and they stand as low
// as it does, below the row that an opened tab sends down. Turning the display back must not undo it.
TEST_F(TextPopups, ATipAtTheBottomLeavesTheBulbInView) {
    UIScreen* hud = ScreenManager::Instance().DisplayScreen(ScreenType::HUD, false);
    ASSERT_TRUE(hud);
    RunState(
        R"(<DisplayTextAction tutorialDisplayAnchor="BOTTOM"><TextPopup text="Tap the bulb."/></DisplayTextAction>)");
    for (const Vec2 size : {Vec2(414, 736), Vec2(736, 414), Vec2(414, 736)}) {
        m_engine.GetWorld().SetDisplay({size});
        Wait(1);
        const Rect sheet = GetPanel().GetNode().Find("Sheet")->GetWorldBounds();
        const Rect bulb = hud->GetNode().Find("HintButton")->GetWorldBounds();
        EXPECT_TRUE(sheet.Intersect(bulb).GetIsEmpty()) << "the bulb is under the tip at " << size.x;
        EXPECT_LT(sheet.m_min.y, bulb.GetMax().y) << "the tip stands above the bulb at " << size.x;
        EXPECT_LT(sheet.m_min.x, size.x / 2) << "the tip is pushed off to the right at " << size.x;
    }
}

// In landscape a tip has a width of its own: wherever it shows, the score, the turn counter, the bulb and the row stay
// in view, at the top as at the foot, and after the display has turned.
TEST_F(TextPopups, ALandscapeTipLeavesTheScoreTheBulbAndTheRowInView) {
    UIScreen* hud = ScreenManager::Instance().DisplayScreen(ScreenType::HUD, false);
    ASSERT_TRUE(hud);
    for (const std::string_view anchor : {"TOP", "BOTTOM"}) {
        RunState(fmt::format(R"(<DisplayTextAction tutorialDisplayAnchor="{}"><TextPopup text="Watch the score and the
                                row: they will change as soon as you play this word."/></DisplayTextAction>)",
                             anchor));
        for (const Vec2 size : {Vec2(736, 414), Vec2(414, 736), Vec2(736, 414)}) {
            m_engine.GetWorld().SetDisplay({size});
            Wait(1);
            const Rect sheet = GetPanel().GetNode().Find("Sheet")->GetWorldBounds();
            // It keeps to its own half, whichever way the display stands.
            if (anchor == "TOP")
                EXPECT_GE(sheet.m_min.y, size.y / 2 - 0.5f) << "a tip at the top stands in the bottom half";
            else
                EXPECT_LE(sheet.GetMax().y, size.y / 2 + 0.5f) << "a tip at the foot stands in the top half";
            if (size.x < size.y)
                continue;
            const Node* score = m_game->GetNode().GetScene().Find("Ticker");
            ASSERT_TRUE(score);
            EXPECT_TRUE(sheet.Intersect(score->GetWorldBounds()).GetIsEmpty()) << anchor << " covers the score";
            const Rect bulb = hud->GetNode().Find("HintButton")->GetWorldBounds();
            EXPECT_TRUE(sheet.Intersect(bulb).GetIsEmpty()) << anchor << " covers the bulb";
            for (const Rect& row : GetShownRowBoxes())
                EXPECT_TRUE(sheet.Intersect(row).GetIsEmpty()) << anchor << " covers a row";
            EXPECT_GT(sheet.m_size.y, 40);
        }
    }
}

// With a partner's hand above the shared row and the player's below, nothing in the top half is free in landscape: a
// tip at the top still stays there, over what it covers least, rather than slide to the foot.
TEST_F(TextPopups, ATipAtTheTopOfAGameTogetherStaysInTheTopHalf) {
    Start(GetGameData(GameMode::COOPERATIVE_ZEN));
    Lay(GetState().GetYourPlayerIndex(), "TCA");
    Lay(GetState().GetBoardGroupIndex(), "");
    ScreenManager::Instance().DisplayScreen(ScreenType::HUD, false);
    RunState(R"(<DisplayTextAction tutorialDisplayAnchor="TOP"><TextPopup text="We share this row. Drag your cards up
                to spell CAT."/></DisplayTextAction>)");
    for (const Vec2 size : {Vec2(736, 414), Vec2(414, 736)}) {
        m_engine.GetWorld().SetDisplay({size});
        Wait(1);
        const Rect sheet = GetPanel().GetNode().Find("Sheet")->GetWorldBounds();
        EXPECT_GE(sheet.m_min.y, size.y / 2 - 0.5f) << "the tip has left the top half at " << size.x;
    }
}

// A tip keeps to its edge where it can, goes across before it goes further from the edge, and covers as little as it
// may where nothing is free. The room is a landscape display; the tip's places are the right, the left and the middle.
TEST(TipPlaces, KeepToTheirEdgeAndMoveNoFurtherThanTheyMust) {
    const Rect counter{{650, 370}, {70, 36}};
    const Rect menu{{16, 370}, {44, 36}};
    const Rect score{{268, 350}, {200, 64}};
    const Rect rightSide{{600, 0}, {136, 414}};
    const Rect middleRow{{230, 150}, {270, 70}};
    const Rect drawer{{0, 240}, {736, 110}};
    struct Case {
        const char* m_name;
        bool m_isTop;
        std::vector<Rect> m_keepClear;
        Vec2 m_at;
    };
    const std::vector<Case> cases{
        {"nothing in the way", false, {}, {324, 8}},
        {"at the top, under the score", true, {counter, menu, score}, {324, 350 - 80}},
        {"a side taken: across, not down", true, {rightSide}, {12, 414 - 8 - 80}},
        {"the row in the middle, at the foot", false, {middleRow}, {324, 8}},
        // Below the drawer is past the middle: a tip at the top stays in the top half, where it covers least.
        {"the drawer, and its half", true, {drawer, Rect{{230, 0}, {300, 150}}}, {324, 414 - 8 - 80}},
        {"nothing free in its half: as near the middle as it may", false, {Rect{{0, 0}, {736, 200}}}, {324, 207 - 80}},
        {"nowhere free: the least covered",
         true,
         {Rect{{0, 0}, {736, 300}}, Rect{{0, 300}, {500, 114}}},
         {324, 414 - 8 - 80}},
    };
    for (const Case& test : cases) {
        const TipRoom room{{{0, 0}, {736, 414}}, {400, 80}, test.m_isTop, 8, 8, {324, 12, 168}};
        const Rect place = PlaceTip(room, test.m_keepClear);
        EXPECT_EQ(place.m_min, test.m_at) << test.m_name;
        EXPECT_EQ(place.m_size, Vec2(400, 80)) << test.m_name;
    }
}

} // namespace
} // namespace glyph::tutorial
