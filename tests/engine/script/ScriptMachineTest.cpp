/*
 * Runs small XML scripts through ScriptMachine and checks the order of hooks, events, transitions
 * and errors. Two actions are registered for the scripts to use: one appends its hooks to a shared
 * trace and counts frames, the other sums a list. A script is loaded onto a new node, and its
 * start state is entered by the first frame, not by the load. From then on a test steps frames or
 * sends events, and compares the trace, the active state and the variables. The trace outlives
 * each test, so a test that reads it empties it first.
 */
#include "engine/script/ScriptMachine.h"

#include "core/Assets.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Shared by the probes of all machines, so with two machines alive their notes would mix. Each
// note ends in a space, which the expected strings keep.
std::string s_trace;

// Notes what happens to it, and finishes or sends when it is told to.
class ProbeAction final : public ScriptAction {
    // Only the label is required, and a probe without one is refused at load. An attribute left
    // out keeps the member's default, so frames is 0 and the probe finishes on entry.
    void Read(ScriptReader& reader) override {
        reader.Require("label")
            .Read("label", m_label)
            .Read("frames", m_frames)
            .ReadEvent("sendOnEnter", m_sendOnEnter)
            .Read("counter", m_counter)
            .Read("noteAlone", m_noteAlone);
    }
    void OnEnter() override {
        Note("enter");
        m_counter.Set(m_counter.Get() + 1);
        // Loaded again on each entry, so a state that is entered twice counts its frames afresh.
        m_left = m_frames;
        // A probe of no frames finishes inside its own OnEnter, before it sends its event. Even
        // so, the sent event is acted on ahead of FINISHED.
        if (m_left == 0)
            Finish();
        SendEvent(m_sendOnEnter);
        if (m_frames > 0)
            StartRoutine(Tick(m_label));
    }
    void OnUpdate() override {
        // Noted before the countdown, so the last update of a probe notes it as well.
        if (m_noteAlone && GetMachine().GetHaveOthersFinished(*this))
            Note("alone");
        // The test is for exactly 0. With frames 2 the first update leaves 1 and the second
        // finishes; a count that is already at 0 goes negative and cannot finish twice.
        if (--m_left == 0)
            Finish();
    }
    void OnExit() override { Note("exit"); }
    void Note(const char* hook) const { s_trace += m_label + "." + hook + " "; }
    // Has no end of its own and stops only when the machine drops it. It is static and takes the
    // label by value, so the coroutine's frame holds its own copy and no pointer to the action.
    static Routine Tick(std::string label) {
        for (;;) {
            s_trace += label + ".tick ";
            co_await NextFrame();
        }
    }

    std::string m_label;
    int m_frames = 0;
    int m_left = 0;
    bool m_noteAlone = false;
    std::string m_sendOnEnter;
    ScriptValue<int> m_counter;
};
// Registered under the class name, which is the element name that the scripts write.
REGISTER_SCRIPT_ACTION(ProbeAction);

// Adds up a list of values into its total.
class SumAction final : public ScriptAction {
    // The list's entries are ScriptValues, so each may be a number or a $variable, and is read on
    // entry rather than at load.
    void Read(ScriptReader& reader) override { reader.Read("items", m_items).Read("total", m_total); }
    void OnEnter() override {
        int total = 0;
        for (const ScriptValue<int>& item : m_items)
            total += item.Get();
        m_total.Set(total);
        Finish();
    }

    std::vector<ScriptValue<int>> m_items;
    ScriptValue<int> m_total;
};
REGISTER_SCRIPT_ACTION(SumAction);

class Scripts : public testing::Test {
protected:
    // The world owns the machine and the reference is only borrowed. Calling this twice in a test
    // leaves both machines running side by side.
    ScriptMachine& Start(const std::string& xml) {
        ScriptMachine& machine = m_world.GetActiveScene().AddChild("Script").AddComponent<ScriptMachine>();
        machine.LoadText("Test.xml", xml);
        return machine;
    }
    void Frame() {
        m_world.Update(1 / 60.0f);
        m_world.EndFrame();
    }
    // Returns the trace and empties it in one step, so each check sees only what has happened
    // since the last.
    static std::string TakeTrace() { return std::exchange(s_trace, ""); }

    World m_world;
};

TEST_F(Scripts, StatesRunTheirActionsInOrderAndLeaveWhenAllHaveFinished) {
    TakeTrace();
    ScriptMachine& machine = Start(R"(
        <Script name="Steps" start="One">
            <State name="One">
                <ProbeAction label="a"/>
                <ProbeAction label="b" frames="2" noteAlone="true"/>
                <On event="FINISHED" to="Two"/>
            </State>
            <State name="Two"><ProbeAction label="c"/></State>
        </Script>)");
    EXPECT_EQ(machine.GetActiveStateName(), "");
    Frame();
    EXPECT_EQ(machine.GetActiveStateName(), "One");
    // After one frame, a has finished on entry while b still has one of its two frames to go.
    EXPECT_EQ(machine.DescribeActiveState(), "One\nProbeAction.Finished:true\nProbeAction.Finished:false");
    // The routine's first step runs as soon as it is started, and b gets its first update in the
    // frame it was entered. It notes alone because a, the only other action, has finished.
    EXPECT_EQ(TakeTrace(), "a.enter b.enter b.tick b.alone ");
    // The second update takes b from 1 to 0. The state then exits its actions in the order they
    // are written, and Two is entered within the same frame.
    Frame();
    // The routine of b ends with its state, before its next step. The other action of its state had finished.
    EXPECT_EQ(TakeTrace(), "b.alone a.exit b.exit c.enter ");
    EXPECT_EQ(machine.GetActiveStateName(), "Two");
    Frame();
    // With no transition for FINISHED, a state stays where it is.
    EXPECT_EQ(TakeTrace(), "");
    EXPECT_EQ(machine.GetActiveStateName(), "Two");
}

TEST_F(Scripts, EventsAreQueuedUntilEveryActionOfTheStateHasBeenEntered) {
    const std::string script = R"(
        <Script name="Queue" start="One">
            <State name="One">
                <ProbeAction label="a" sendOnEnter="Go"/>
                <ProbeAction label="b" frames="5"/>
                <On event="Go" to="Two"/>
            </State>
            <State name="Two"><ProbeAction label="c" frames="5"/></State>
            <State name="Three"><ProbeAction label="d"/></State>
            <On event="Jump" to="Three"/>
        </Script>)";
    TakeTrace();
    ScriptMachine& machine = Start(script);
    Frame();
    EXPECT_EQ(TakeTrace(), "a.enter b.enter b.tick a.exit b.exit c.enter c.tick ");
    // A transition from any state; an event that the state has no transition for is dropped.
    ScriptMachine::Broadcast("Jump");
    machine.SendEvent("Go");
    // No frame runs between the broadcast and this check, so a machine that is already running
    // changes state at once.
    EXPECT_EQ(TakeTrace(), "c.exit d.enter ");
    EXPECT_EQ(machine.GetActiveStateName(), "Three");

    // Sent before the script has started, Jump comes before the Go that a sends, which Three then drops.
    ScriptMachine& early = Start(script);
    // An event sent this early is kept, but does not skip the start state: One is entered in full
    // before it is left for Three.
    early.SendEvent("Jump");
    Frame();
    EXPECT_EQ(TakeTrace(), "a.enter b.enter b.tick a.exit b.exit d.enter ");
    EXPECT_EQ(early.GetActiveStateName(), "Three");
}

TEST_F(Scripts, AStateLeftByAnEventDoesNotFinishTheNext) {
    TakeTrace();
    ScriptMachine& machine = Start(R"(
        <Script name="Branch" start="One">
            <State name="One">
                <ProbeAction label="a" sendOnEnter="Go"/>
                <On event="Go" to="Two"/>
            </State>
            <State name="Two">
                <ProbeAction label="b" frames="3"/>
                <On event="FINISHED" to="Three"/>
            </State>
            <State name="Three"><ProbeAction label="c"/></State>
        </Script>)");
    // One's FINISHED, queued behind Go, is not Two's.
    Frame();
    // If One's FINISHED had counted here, the script would already be in Three. Since b is updated
    // in the frame it is entered, its 3 goes to 2 now, to 1 in the second frame and to 0 in the
    // third.
    EXPECT_EQ(machine.GetActiveStateName(), "Two");
    Frame();
    EXPECT_EQ(machine.GetActiveStateName(), "Two");
    Frame();
    EXPECT_EQ(machine.GetActiveStateName(), "Three");
}

TEST_F(Scripts, VariablesAreTheScriptsOwnOrGlobal) {
    ScriptMachine& machine = Start(R"(
        <Script name="Counting" start="One">
            <Int name="Count" value="40"/>
            <State name="One">
                <ProbeAction label="a" counter="$Count"/>
                <ProbeAction label="b" counter="$Visits"/>
                <ProbeAction label="c" counter="7"/>
                <On event="Again" to="One"/>
            </State>
        </Script>)");
    // The script declares Count but not Visits, so $Visits means the global one. It is set after
    // loading and before the first frame, when the probes first read it.
    ScriptMachine::GetGlobals().Set("Visits", 10);
    Frame();
    machine.SendEvent("Again");
    // One is entered twice, by the first frame and by Again, so Count goes from 40 to 42 and
    // Visits from 10 to 12. The machine's own variables do not show the global.
    EXPECT_EQ(machine.GetVariables().Get<int>("Count"), 42);
    EXPECT_EQ(machine.GetVariables().Get<int>("Visits"), std::nullopt);
    EXPECT_EQ(ScriptMachine::GetGlobals().Get<int>("Visits"), 12);
    // A variable that the script does not have is no business of its.
    EXPECT_FALSE(machine.GetVariables().Set("HintsButton", Handle<Node>()));

    // The globals are static and would carry over into later tests. A cleared one reads as 0 and
    // not as nullopt.
    ScriptMachine::GetGlobals().Clear();
    EXPECT_EQ(ScriptMachine::GetGlobals().Get<int>("Visits"), 0);
}

TEST_F(Scripts, AListMixesWrittenValuesAndVariables) {
    ScriptMachine& machine = Start(R"(
        <Script name="Sums" start="One">
            <Int name="Ten" value="10"/>
            <Int name="Total"/>
            <Int name="None" value="-1"/>
            <State name="One">
                <SumAction items="1, $Ten,3" total="$Total"/>
                <SumAction items="" total="$None"/>
            </State>
        </Script>)");
    Frame();
    // 1 + 10 + 3, with the space after the first comma ignored.
    EXPECT_EQ(machine.GetVariables().Get<int>("Total"), 14);
    // Starts at -1, so the 0 shows that an empty list still writes its total.
    EXPECT_EQ(machine.GetVariables().Get<int>("None"), 0);
    // The wrong item stands on the second line of the text, and the error has to name that line.
    EXPECT_THAT(
        [&] {
            Start(R"(<Script name="Bad" start="One"><State name="One">
                                   <SumAction items="1,two"/></State></Script>)");
        },
        testing::ThrowsMessage<AssetError>(HasSubstr("Test.xml:2: ")));
}

TEST_F(Scripts, AScriptThatCannotRunIsRefusedWithItsLineAndLeavesTheRunningOneAlone) {
    ScriptMachine& machine = Start(R"(<Script name="Good" start="One"><State name="One"/></Script>)");
    Frame();
    // Each script has one thing wrong, paired with a part of the message it must give. They are
    // all loaded into the machine that is already running Good.
    const std::pair<const char*, const char*> BAD[] = {
        {R"(<Script name="A" start="Nowhere"><State name="One"/></Script>)", "no state called Nowhere"},
        {"<Script name=\"B\" start=\"One\">\n<State name=\"One\"><Dance/></State></Script>",
         "Test.xml:2: there is no script action called Dance"},
        {R"(<Script name="C" start="One"><State name="One"><On event="X" to="Two"/></State></Script>)",
         "no state called Two"},
        {R"(<Script name="D" start="One"><String name="Count"/><State name="One">
            <ProbeAction label="a" counter="$Count"/></State></Script>)",
         "Count is a String variable, not a Int one"},
        {R"(<Script name="E" start="One"><Int name="N" value="many"/><State name="One"/></Script>)", "many"},
        {R"(<Script name="F" start="One"><State name="One"/><State name="One"/></Script>)", "two states"},
        {R"(<Script name="G" start="One"><State name="One"><ProbeAction/></State></Script>)", "label"},
        {R"(<Script name="H" start="One"><State name="One"><SetIntAction variable="3"/></State></Script>)",
         "variable names a variable"},
    };
    for (const auto& [xml, reason] : BAD)
        EXPECT_THAT([&] { machine.LoadText("Test.xml", xml); }, testing::ThrowsMessage<AssetError>(HasSubstr(reason)))
            << xml;
    // Holds only if LoadText checks the whole of a script before it replaces anything of the
    // running one.
    EXPECT_EQ(machine.GetName(), "Good");
    EXPECT_EQ(machine.GetActiveStateName(), "One");
}

TEST_F(Scripts, GeneralActionsBranchWaitAndEnd) {
    LogCapture log;
    // Held by handle because the script's end takes the machine with it. A reference would dangle
    // by the last check, where the handle reads null.
    const Handle<ScriptMachine> machine = &Start(R"(
        <Script name="Branches" start="Ask">
            <Int name="Age" value="15"/>
            <Bool name="Told"/>
            <State name="Ask">
                <IntCompareAction value="$Age" than="16" less="Young" equal="Old" greater="Old"/>
                <On event="Young" to="Wait"/>
                <On event="Old" to="Tell"/>
            </State>
            <State name="Wait">
                <IntAddAction variable="$Age"/>
                <WaitAction seconds="0.05" realTime="true" finishEvent="Done"/>
                <On event="Done" to="Ask"/>
            </State>
            <State name="Tell">
                <SetBoolAction variable="$Told" value="true"/>
                <BoolTestAction value="$Told" isTrue="Bye"/>
                <On event="Bye" to="Bye"/>
            </State>
            <State name="Bye"><EndScriptAction/></State>
        </Script>)");
    // Age 15 is less than 16, so Ask sends Young, and Wait adds 1 in the same frame, as
    // IntAddAction does when given no amount.
    Frame();
    EXPECT_EQ(machine->GetActiveStateName(), "Wait");
    EXPECT_EQ(machine->GetVariables().Get<int>("Age"), 16);
    // The wait of 0.05 s is three frames of 1/60 s, and the fourth leaves room for rounding. Done
    // leads back to Ask, where 16 equals 16 and sends Old; Tell and Bye then follow without a
    // wait.
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    EXPECT_EQ(machine.Get(), nullptr);
    EXPECT_THAT(log.GetErrors(), ElementsAre());
}

TEST_F(Scripts, AScriptThatGoesRoundWithoutWaitingIsStopped) {
    LogCapture log;
    // A state with no actions finishes at once, so each FINISHED leads straight to the other state
    // and no frame would ever end without a limit.
    ScriptMachine& machine = Start(R"(
        <Script name="Spinner" start="One">
            <State name="One"><On event="FINISHED" to="Two"/></State>
            <State name="Two"><On event="FINISHED" to="One"/></State>
        </Script>)");
    Frame();
    EXPECT_THAT(log.GetErrors(), ElementsAre(HasSubstr("Spinner: over 100 transitions")));
    // It is stuck, but the frame goes on.
    Frame();
    EXPECT_FALSE(machine.GetActiveStateName().empty());
}

} // namespace
} // namespace glyph
