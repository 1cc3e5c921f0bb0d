/*
 * Runs small tutorial scripts against a live board and checks what they do to the game, the HUD
 * and the screens. Each test builds a script, steps or waits until its machine should have reached
 * a certain state, and then compares that state's name, the game's log of actions or the interface
 * with what is expected. The fixture starts a Zen game for each test, and a test that needs
 * another kind starts it over that one.
 */
#include "TutorialRig.h"
#include "board/game/ActionPlayer.h"
#include "board/input/InputController.h"
#include "rules/records/DailyChallengeData.h"
#include "ui/hud/InputScreen.h"
#include "ui/tabs/CascadePreviewPiece.h"

namespace glyph::tutorial {
namespace {

class BoardActions : public TutorialTest {
protected:
    BoardActions() { Start(GameMode::ZEN, "ODGX"); }

    int CountMoves() const { return static_cast<int>(GetState().GetActionsOfType<MoveAction>(0).size()); }
    // Class names in the order the actions were taken, each followed by a space, so that a test
    // can look for two that are next to each other.
    std::string GetLog() const {
        std::string log;
        for (const BaseAction* action : GetState().GetActionsOfType<BaseAction>(0))
            log += std::string(action->GetClassName()) + " ";
        return log;
    }
};

TEST_F(BoardActions, AMoveWaitsForTheBoardToBeStillAndTheScriptForItsCascades) {
    Start(GameMode::ADVANCED, "ODGX");
    const int row = GetState().GetBoardGroupIndex();
    // The player's own move comes first and has to make a match, so that the board is still
    // animating when the script starts. The two asserts make sure of that, as the test would prove
    // nothing on a still board.
    Carry({1, 0, row, row});
    Drop();
    ASSERT_THAT(GetLog(), testing::HasSubstr("MatchAction"));
    ASSERT_TRUE(GetView().GetActionPlayer().GetIsAnimating());
    // The row is put in for both groups, so the letter moves within it.
    const ScriptMachine& machine = RunState(
        fmt::format(R"(<DoMoveAction startIndex="0" newIndex="3" startGroupIndex="{0}" endGroupIndex="{0}"/>)", row));
    // Had the move not waited, the board would have ignored the request to show it, and the script would wait in vain.
    WaitUntil([&] { return machine.GetActiveStateName() == "End"; });
    EXPECT_FALSE(GetView().GetActionPlayer().GetIsAnimating());
    // One move is the player's and the other the script's. The count is taken again a second later
    // to show that the script's move is not made twice.
    EXPECT_EQ(CountMoves(), 2);
    Wait(1);
    EXPECT_EQ(CountMoves(), 2);
}

TEST_F(BoardActions, AWordIsSpelledAndSubmittedForThePlayer) {
    // The turn is submitted from a second state, which is entered only when the spelling has
    // finished.
    const ScriptMachine& machine = Run(R"(
        <Script name="Spell" start="Spell">
            <State name="Spell"><SpellWordAction targetWord="GOD" startMatches="false"/>
                <On event="FINISHED" to="Submit"/></State>
            <State name="Submit"><SubmitTurnAction/><On event="FINISHED" to="End"/></State>
            <State name="End"/>
        </Script>)");
    WaitUntil([&] { return machine.GetActiveStateName() == "End"; });
    // The two names have to be adjacent: the letters are arranged and the very next action is the
    // move.
    EXPECT_THAT(GetLog(), testing::HasSubstr("ArrangeLettersAction MoveAction"));
    EXPECT_THAT(GetLog(), testing::HasSubstr("SubmitTurnAction"));
    EXPECT_FALSE(GetView().GetActionPlayer().GetIsAnimating());
}

// A puzzle's script runs on behind the notice of a game that failed to load, and finds no game to play in.
TEST_F(BoardActions, WithNoGameRunningEachMoveIsPassedOver) {
    // The challenge data is left empty, which makes the load fail for want of chapters and leaves
    // no game running.
    GameLoadingData daily = GetGameData(GameMode::DAILY_ZEN);
    daily.m_dailyChallengeInfo = std::make_shared<DailyChallengeInfo>(
        DailyChallengeInfo{.m_dailyChallengeData = std::make_shared<DailyChallengeData>()});
    Start(std::move(daily));
    ASSERT_THAT(m_failures, testing::ElementsAre(testing::HasSubstr("no chapters")));
    m_expectedErrors = {"Failed to load game: the daily challenge has no chapters"};

    // These are the actions that would play on a board, put together in one state. The script
    // still has to reach its end without one.
    const ScriptMachine& machine = RunState(R"(<DoMoveAction startIndex="0" newIndex="1"/><SpellWordAction
        targetWord="GOD"/><SubmitTurnAction/><DoEndTurnAction/><TutorialPointAction targetWord="GOD"/>)");
    WaitUntil([&] { return machine.GetActiveStateName() == "End"; });
}

TEST_F(BoardActions, TheTurnBarAndTheBoardAreHeldForAsLongAsTheirStateLasts) {
    ScriptMachine& machine = Run(R"(
        <Script name="Hold" start="Bar">
            <State name="Bar">
                <SetCanPlayWord interactable="false"/><WaitAction seconds="0.5"/>
                <On event="FINISHED" to="Hold"/>
            </State>
            <State name="Hold"><SetInputEnabledAction inputEnabled="false"/><On event="Free" to="Free"/></State>
            <State name="Free">
                <SetInputEnabledAction everyFrame="false"/>
                <WaitForInputEnabledAction completeEvent="Ready"/>
                <On event="Ready" to="Ready"/>
            </State>
            <State name="Ready"/>
        </Script>)");
    Step();
    // The options are asked for while the first state forbids them, and one step later they are
    // hidden again.
    m_hud.SetTurnOptionsShown(true);
    Step();
    EXPECT_FALSE(m_hud.m_showsTurnOptions);
    // A little longer than the half second that the first state waits, so the script has moved on
    // to the second.
    Wait(0.6f);
    EXPECT_EQ(machine.GetActiveStateName(), "Hold");
    // The same request now succeeds, because the state that held the turn bar is over. Input is
    // switched on in the same way, but the current state holds that, so a step later it is off
    // again.
    m_hud.SetTurnOptionsShown(true);
    GetInput().SetInputEnabled(true);
    Step();
    EXPECT_TRUE(m_hud.m_showsTurnOptions);
    EXPECT_FALSE(InputScreen::GetCanSelect());

    // The last hold is released by leaving its state. The next one waits for input to be enabled,
    // and its event leads to "Ready" within a single step.
    machine.SendEvent("Free");
    Step();
    EXPECT_EQ(machine.GetActiveStateName(), "Ready");
    EXPECT_TRUE(InputScreen::GetCanSelect());
}

TEST_F(BoardActions, AButtonAndAScreenAreTheScriptsToCommand) {
    auto& button = World::Get().GetActiveScene().AddChild("Button").AddComponent<Button>();
    // The script can name the button as $TestButton only once it is bound.
    BindGlobal("TestButton", button.GetNode());
    RunState(R"(<SetButtonInteractable target="$TestButton" interactable="false"/>
                <DisplayScreenAction targetScreen="credits" hideOtherScreens="false"/>
                <DisplayScreenAction targetScreen="puzzle-editor"/>)");
    // The second screen does not exist, so the script logs an error, and the first is still
    // displayed.
    m_expectedErrors = {"Script Test asks for the screen PUZZLE_EDITOR, which there is none of"};
    Step();
    EXPECT_FALSE(button.GetIsInteractable());
    EXPECT_TRUE(ScreenManager::Instance().GetIsDisplayingScreen(ScreenType::CREDITS));
}

TEST_F(BoardActions, PartsOfTheHudAreHandedToVariables) {
    // Loaded before the script runs, so that there is a piece to compare the variable with.
    const auto& preview = *ScreenManager::Instance().LoadPiece<CascadePreviewPiece>();
    ScriptMachine& machine = RunState(R"(<SetCascadePreviewPiece target="$Lines"/>
                                               <StoreAdventureModeHintArea targetVar="$Objectives"/>)",
                                      R"(<Object name="Lines"/><Object name="Objectives"/>)");
    Step();
    EXPECT_EQ(machine.GetVariables().Get<Handle<Node>>("Lines"), Handle<Node>(preview.GetTextParent()));
    // There is no adventure being played.
    EXPECT_EQ(machine.GetVariables().Get<Handle<Node>>("Objectives"), Handle<Node>());
}

TEST_F(BoardActions, TheUnlockPopupIsWaitedForOnlyOnceItHasBeenShown) {
    const ScriptMachine& machine = RunState(R"(<WaitForUnlockPopupDismissalAction completeEvent="Done"/>)");
    // A popup that has not been shown yet must not pass for one that has been dismissed, so a
    // second goes by with the script still waiting.
    Wait(1);
    EXPECT_EQ(machine.GetActiveStateName(), "Start");
    UIScreen& popup = *ScreenManager::Instance().FindScreen(ScreenType::UNLOCK_POPUP);
    ScreenManager::Instance().DisplayScreen(popup, false);
    // Showing it is not enough either: the script moves on only after the popup is hidden.
    Wait(0.5f);
    EXPECT_EQ(machine.GetActiveStateName(), "Start");
    ScreenManager::Instance().HideScreen(&popup);
    Wait(1);
    EXPECT_EQ(machine.GetActiveStateName(), "End");
}

} // namespace
} // namespace glyph::tutorial
