/*
 * Runs the script actions that read and write what outlasts a script: the save, the feed, the
 * analytics events and the remote splits. A test seeds m_progress or the script's variables, runs
 * a small script for a frame, then reads the result back from the store, from the machine's
 * variables or from the state it ended in. The events that analytics sends are gathered in
 * m_designEvents.
 */
#include "TutorialRig.h"
#include "core/Assets.h"
#include "progress/PlayerProgress.h"

namespace glyph::tutorial {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using ProgressActions = TutorialTest;

TEST_F(ProgressActions, TheSaveIsReadAndWrittenByKey) {
    SaveGameManager& save = m_progress.m_save;
    save.SetInt("Stars", 3);
    save.SetString("Name", "Tumble");
    // Keys and variables pair up by position. Stars is saved, so its variable becomes 3; Missing
    // is not, so Kept stays 7; the third key is blank, and Untouched stays 9.
    ScriptMachine& machine =
        RunState(R"(
        <SaveGameManagerGetInt keys="Stars,Missing, " variables="$Stars,$Kept,$Untouched"/>
        <SaveGameManagerGetString keys="Name" variables="$Name"/>
        <SaveGameManagerSetInt keys="Seen,$Key" values="1,$Stars"/>
        <SaveGameManagerSetFloat keys="Speed" values="1.5"/>
        <SaveGameManagerHasKey key="Seen" variable="$Has" trueEvent="Known" falseEvent="Unknown"/>
        <SaveGameManagerDeleteKey key="Name"/>
        <On event="Known" to="Known"/>)",
                 R"(<Int name="Stars"/><Int name="Kept" value="7"/><Int name="Untouched" value="9"/>
                                         <String name="Name"/><String name="Key" value="Copied"/><Bool name="Has"/>
                                         <State name="Known"/>)");
    Step();
    EXPECT_EQ(machine.GetActiveStateName(), "Known");
    EXPECT_EQ(machine.GetVariables().Get<int>("Stars"), 3);
    EXPECT_EQ(machine.GetVariables().Get<int>("Kept"), 7);
    EXPECT_EQ(machine.GetVariables().Get<int>("Untouched"), 9);
    // The name is read earlier in the list than the action that deletes its key, so the variable
    // has it although the save no longer does.
    EXPECT_EQ(machine.GetVariables().Get<std::string>("Name"), "Tumble");
    EXPECT_EQ(machine.GetVariables().Get<bool>("Has"), true);
    EXPECT_EQ(save.GetInt("Seen"), 1);
    // Both sides of the pair came from variables: the key $Key stands for Copied, and $Stars had
    // already been filled with 3 by the first action.
    EXPECT_EQ(save.GetInt("Copied"), 3);
    EXPECT_EQ(save.GetFloat("Speed"), 1.5f);
    EXPECT_FALSE(save.HasKey("Name"));
}

TEST_F(ProgressActions, AVariableIsKeptWithItsTypeAndOnlyComesBackToOneOfThatType) {
    ScriptMachine& saver = RunState(R"(<SaveGameManagerSaveVariable key="Step" variable="$Step"/>
                                       <SaveGameManagerSaveVariable key="Word" variable="$Word"/>)",
                                    R"(<Int name="Step" value="4"/><String name="Word" value="CAT"/>)");
    Step();
    EXPECT_TRUE(m_progress.m_save.GetHasQueuedSave());
    // A second machine with variables of its own, so a value can reach it only through the save.
    // Word was kept as a string and Step2 is an int, so that stays -1; Nothing was never kept, so
    // Word stays DOG.
    ScriptMachine& loader =
        RunState(R"(<SaveGameManagerLoadVariable key="Step" variable="$Step"/>
                                        <SaveGameManagerLoadVariable key="Word" variable="$Step2"/>
                                        <SaveGameManagerLoadVariable key="Nothing" variable="$Word"/>)",
                 R"(<Int name="Step"/><Int name="Step2" value="-1"/><String name="Word" value="DOG"/>)");
    Step();
    EXPECT_EQ(saver.GetActiveStateName(), "End");
    EXPECT_EQ(loader.GetVariables().Get<int>("Step"), 4);
    EXPECT_EQ(loader.GetVariables().Get<int>("Step2"), -1);
    EXPECT_EQ(loader.GetVariables().Get<std::string>("Word"), "DOG");
}

TEST_F(ProgressActions, AListOfKeysLongerThanItsValuesIsRefusedWithItsLine) {
    // Two keys against one value, then three keys against two variables.
    for (const char* action : {"SaveGameManagerSetInt keys=\"A,B\" values=\"1\"",
                               "SaveGameManagerGetString keys=\"A,B,C\" variables=\"$Name,$Name\""}) {
        // The error comes out of RunState itself, before a frame is run. The line break in front
        // of the action puts it on the second line of the script, which the message has to name.
        EXPECT_THAT([&] { RunState(fmt::format("\n<{}/>", action), R"(<String name="Name"/>)"); },
                    testing::ThrowsMessage<AssetError>(HasSubstr("Test.xml:2: there are")))
            << action;
    }
}

TEST_F(ProgressActions, TheFeedKeepsAFlagAndATestTellsOnlyAFlag) {
    // A number, not a flag, so that the test action has an entry it must not take for true or
    // false.
    m_progress.m_feed.SetValue("Count", 3);
    RunState(R"(<SetFeedEntryCompletedAction feedEntry="ShopTutorial" feedEntryValue="true"/>)");
    Step();
    EXPECT_EQ(m_progress.m_feed.GetValue("ShopTutorial"), Json(true));
    // Count and Missing stay in Start because neither event is sent: an entry that is absent is
    // not the same as one that is false.
    const std::pair<const char*, const char*> CASES[] = {
        {"ShopTutorial", "True"}, {"Count", "Start"}, {"Missing", "Start"}};
    for (const auto& [key, state] : CASES) {
        const ScriptMachine& machine = Run(fmt::format(R"(<Script name="Feed" start="Start"><State name="Start">
            <TestFeedEntryCompletedAction feedEntry="{}" onTrueEvent="Yes" onFalseEvent="No"/>
            <On event="Yes" to="True"/><On event="No" to="False"/></State>
            <State name="True"/><State name="False"/></Script>)",
                                                       key));
        Step();
        EXPECT_EQ(machine.GetActiveStateName(), state) << key;
    }
}

TEST_F(ProgressActions, TutorialStepsAreNumberedOncePerActionAndCountedFromTheFirst) {
    // Static, so it outlives any one script. It starts at 5 to show that clearTutorialSteps takes
    // the numbering back to 0.
    AnalyticsManager::s_tutorialStep = 5;
    // The raw string needs its xml delimiter, because the script's name ends in a bracket and a
    // quote, which would close a plain one. In the events that name loses its brackets and its
    // space becomes an underscore.
    ScriptMachine& machine = Run(R"xml(
        <Script name="(First Steps)" start="One">
            <State name="One"><SendTutorialStepAction clearTutorialSteps="true"/><On event="FINISHED" to="Two"/></State>
            <State name="Two"><SendTutorialStepAction/><On event="FINISHED" to="Three"/></State>
            <State name="Three">
                <SendTutorialStepAction/><SendTutorialStepAction eventName="Shop:Opened"/><SendDesignEventAction eventName="Free"/>
                <On event="Again" to="Two"/>
            </State>
        </Script>)xml");
    Step();
    // Goes through Two and Three a second time. The tutorial steps already sent stay silent, while
    // the plain design event goes out again, so Free is there twice.
    machine.SendEvent("Again");
    m_progress.m_analytics.FlushAnalyticsEvents();
    EXPECT_THAT(m_designEvents, ElementsAre("TutorialEvent:First_Steps:0", "TutorialEvent:First_Steps:1",
                                            "TutorialEvent:First_Steps:2", "Shop:Opened", "Free", "Free"));
    // Reset, each step is sent and numbered anew.
    m_designEvents.clear();
    machine.Restart();
    EXPECT_THAT(m_designEvents, ElementsAre("TutorialEvent:First_Steps:0", "TutorialEvent:First_Steps:1",
                                            "TutorialEvent:First_Steps:2", "Shop:Opened"));
}

TEST_F(ProgressActions, WithNoRemoteSettingsThePlayerIsInNoSplit) {
    // Each answer leads to a state of its own, In or End, so the test can tell a wrong answer from
    // none at all.
    const ScriptMachine& machine = RunState(R"(<IsInSplitAction split="intro-shortened" inSplitEvent="In"
                                                                notInSplitEvent="Done"/><On event="In" to="In"/>)",
                                            R"(<State name="In"/>)");
    Step();
    EXPECT_EQ(machine.GetActiveStateName(), "End");
}

} // namespace
} // namespace glyph::tutorial
