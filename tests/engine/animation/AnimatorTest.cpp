/*
 * Plays small clip sets, written as XML inside each test, on a node in a real World. Make
 * registers the set and a template that uses it, instantiates the template and returns its
 * Animator; Run then moves the world on by whole frames. Results are read from the node's fields
 * and from the letters that clip events leave in ClipListener, so both the order and the number of
 * events can be checked.
 */
#include "engine/animation/Animator.h"

#include "core/Assets.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::HasSubstr;

class ClipListener : public Component {
public:
    // The names given here are those that a clip's call attribute uses, as in Hear(a), so renaming
    // one breaks the XML below.
    static void Describe(ComponentTable<ClipListener>& table) {
        table.Operation("Hear", &ClipListener::Hear).Operation("SwitchOff", &ClipListener::SwitchOff);
    }
    // Appends rather than replaces, so an event sent twice or out of order shows in the text.
    void Hear(std::string_view word) { m_heard += word; }
    void SwitchOff() { GetNode().SetActive(false); }

    std::string m_heard;
};
REGISTER_COMPONENT(ClipListener);

class Animators : public testing::Test {
protected:
    // Clip sets are kept for the whole run, and a name may be given once, so every set that a test adds is new.
    static std::string NameNewSet() {
        static int s_made = 0;
        return "Tried" + std::to_string(++s_made);
    }
    // Has to come before Run's results or TakeHeard are used, as it sets m_node. The attributes go
    // on the Clips element itself. A mistake in the set leaves here as an exception, which
    // ReportMistakes relies on.
    Animator& Make(const std::string& states, const std::string& attributes = "") {
        const std::string name = NameNewSet();
        ClipSet::AddText(name + ".xml", "<Clips " + attributes + ">" + states + "</Clips>");
        m_world.GetTemplates().AddText(name + ".xml",
                                       "<ClipListener clips='" + name + "'><Node name='Child'/></ClipListener>");
        m_node = &Instantiate(name, m_world.GetActiveScene());
        return m_node->Require<Animator>();
    }
    // Splits the time evenly, so the same span can be played in one long frame or in many short
    // ones.
    void Run(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_world.Update(seconds / static_cast<float>(frames));
            m_world.EndFrame();
        }
    }
    // Empties the text as it reads it, so each check sees only what came since the last.
    std::string TakeHeard() { return std::exchange(m_node->Require<ClipListener>().m_heard, ""); }

    World m_world;
    Node* m_node = nullptr;
};

TEST_F(Animators, SendEachEventOnceAtAnyFrameRate) {
    // Idle comes first so that nothing is sent before Restart. In 3.5 seconds Intro sends a at 0
    // and z, which has no time, at its end; Loop starts at 1 and sends l at 1.25, 2.25 and 3.25. A
    // single frame must catch up on all five.
    Animator& animator = Make(R"x(
        <State name="Idle"/>
        <State name="Intro" length="1" next="Loop"><Event call="Hear(z)"/><Event time="0" call="Hear(a)"/></State>
        <State name="Loop" length="1" loop="true"><Event time="0.25" call="Hear(l)"/></State>)x");
    for (const int frames : {1, 2, 7, 240}) {
        animator.Restart("Intro");
        // Restart sends nothing by itself, not even the event at time 0; that waits for the next
        // frame.
        EXPECT_EQ(TakeHeard(), "");
        Run(3.5f, frames);
        EXPECT_EQ(TakeHeard(), "azlll") << frames;
    }
}

TEST_F(Animators, StopWhereAHandlerStopsThemAndGoOnFromThere) {
    Animator& animator = Make(R"x(
        <State name="Go"><Track x="0: 0, 4: 4"/>
          <Event time="1" call="SwitchOff"/><Event time="2" call="PlayClip(Other)"/><Event time="3" call="Hear(x)"/>
        </State>
        <State name="Other"><Event call="Hear(o)"/></State>)x");
    // One frame of ten seconds, yet SwitchOff at 1 ends it there, so x has only reached 1.
    Run(10);
    EXPECT_EQ(m_node->GetAnchoredPosition().x, 1);
    m_node->SetActive(true);
    // Goes on from 1, not from the start: PlayClip at 2 replaces the state, so Hear(x) at 3 is
    // never sent.
    Run(20, 2);
    EXPECT_TRUE(animator.GetIsInState("Other"));
    EXPECT_EQ(TakeHeard(), "o");
}

TEST_F(Animators, PlayLeavesARunningStateAloneAndAFinishedOneFreesItsFields) {
    Animator& animator = Make(R"(<Rest rotation="5"/><State name="Idle"/>
        <State name="Turn"><Track rotation="0: 10, 1: 20"/><Track node="Child" active="0: true, 0.6: false"/></State>)");
    animator.Play("Turn");
    EXPECT_EQ(m_node->GetRotation(), 10);
    Run(0.5f);
    // Turn is still running, so this must not rewind it: rotation stays at 15, halfway from 10 to
    // 20.
    animator.Play("Turn");
    EXPECT_EQ(m_node->GetRotation(), 15);
    EXPECT_TRUE(m_node->Find("Child")->GetIsActive());
    Run(1);
    EXPECT_FALSE(m_node->Find("Child")->GetIsActive());
    EXPECT_FALSE(animator.GetIsPlaying("Turn"));
    // Turn has ended and no longer writes rotation, so a value set from outside survives the next
    // frames.
    m_node->SetRotation(90);
    Run(1);
    EXPECT_EQ(m_node->GetRotation(), 90);
    // Idle has no rotation track, so the field goes back to the 5 that Rest gives it.
    animator.Play("Idle");
    EXPECT_EQ(m_node->GetRotation(), 5);
}

TEST_F(Animators, FollowParametersOnEachLayerInRealTime) {
    Animator& animator = Make(R"(
        <State name="Off" when="!on"><Track x="0"/></State>
        <State name="On" when="on" fade="1"><Track x="8"/></State>
        <Layer name="lean"><State name="Lean" blend="amount"><Track y="0: 0, 10: 100"/></State></Layer>)",
                              "realTime='true'");
    // Stops scaled time, so only an animator with realTime can still move.
    Time::SetScale(0);
    Run(1);
    animator.SetBool("on", true);
    animator.SetFloat("amount", 2.5f);
    Run(0.5f);
    // Halfway through the fade x is already 7 of 8, where an even fade would give 4. Lean reads
    // its track at the parameter instead of the time: 2.5 on the way from 0 to 10 gives 25.
    EXPECT_EQ(m_node->GetAnchoredPosition(), Vec2(7, 25));
    Run(0.5f);
    EXPECT_EQ(m_node->GetAnchoredPosition().x, 8);
}

// A layer that found no way out looks again in the frame after a parameter changes, or after its state ends.
TEST_F(Animators, LeaveAStateInTheFrameThatOpensItsWayOut) {
    Animator& animator = Make(R"(
        <State name="Wait"><Track x="0: 0, 1: 1"/><Go to="Away" if="go"/><Go to="Done" if="late" atEnd="true"/></State>
        <State name="Away"><Track x="5"/><Go to="Wait" if="!go"/></State>
        <State name="Done"><Track x="9"/></State>)");
    Run(0.25f);
    animator.SetBool("go", true);
    Run(0.25f);
    EXPECT_TRUE(animator.GetIsInState("Away"));
    animator.SetBool("go", false);
    Run(0.25f);
    EXPECT_TRUE(animator.GetIsInState("Wait"));
    animator.SetBool("late", true);
    // The way to Done is open but waits for the end of Wait, which lasts until its last key at 1.
    Run(0.5f);
    EXPECT_TRUE(animator.GetIsInState("Wait"));
    Run(0.5f);
    EXPECT_TRUE(animator.GetIsInState("Done"));
    animator.SetBool("late", false);
    animator.Restart("Wait");
    // Wait runs past its end with no way out, and then leaves in the first frame after late is
    // set.
    Run(2, 4);
    animator.SetBool("late", true);
    Run(0.1f);
    EXPECT_TRUE(animator.GetIsInState("Done"));
}

TEST_F(Animators, TakeOverTheStatesOfTheSetsTheyExtend) {
    const std::string parent = NameNewSet();
    ClipSet::AddText(parent + ".xml", R"(<Clips><State name="A" next="B"><Track x="1"/></State>
                                      <State name="B"><Track y="2"/></State></Clips>)");
    // A comes from the parent and leads to the B given here, which replaces the parent's: x keeps
    // A's 1, and y is 3, not 2.
    Make(R"(<State name="B"><Track y="3"/></State>)", "extends='" + parent + "'");
    Run(1);
    EXPECT_EQ(m_node->GetAnchoredPosition(), Vec2(1, 3));
}

TEST_F(Animators, ReportMistakes) {
    const std::pair<const char*, const char*> cases[] = {
        {"<State name='A' next='B'/>", "no state B"},
        {"<State name='A'><Track wibble='1'/></State>", "nothing has a field wibble"},
        {"<State name='A'><Track rotation='0: left'/></State>", "\"left\" is not a number"},
        {"<State name='A'><Event call='Nobody'/></State>", "Nobody"},
        {"<State name='A' loop='true'/>", "needs a length"},
        {"<State name='A' lenght='1'/>", "has no lenght"},
    };
    // These are found while the set and its node are made, before any frame has run.
    for (const auto& [states, reason] : cases)
        EXPECT_THAT([&] { Make(states); }, testing::ThrowsMessage<AssetError>(HasSubstr(reason)));

    const LogCapture log;
    // These two mistakes are logged rather than thrown, and play goes on. The missing node Spare
    // is marked optional, so it adds no error.
    Make("<State name='A'><Track node='Lost' x='1'/><Track node='Spare' optional='true' x='1'/></State>").Play("B");
    EXPECT_THAT(log.GetErrors(), testing::ElementsAre(HasSubstr("Lost"), HasSubstr("no animation state B")));
}

} // namespace
} // namespace glyph
