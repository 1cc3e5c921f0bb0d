/*
 * Checks how nodes and components live in a World: the order of their hooks, layout, templates,
 * references, singletons and scene loading. The Scene fixture turns a piece of markup into a
 * template, instantiates it in the active scene and steps the world by hand. The small components
 * declared first write their hooks into the shared s_trace, and TakeTrace hands that text over and
 * empties it, so an expectation covers just what happened since the last take. A test that has
 * uninteresting notes behind it must therefore take the trace before the step it is about.
 */
#include "core/Assets.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Shared by all tests in the process, unlike the World, which is new for each test. What an
// earlier test left behind must be dropped before a trace is compared.
std::string s_trace;

// Notes its life hooks as "name.hook " and offers markup a text field, an event and a list of
// references. An item that markup does not name is noted under its component's name, Probe.
class Probe : public Component {
public:
    static void Describe(ComponentTable<Probe>& table) {
        table.Field("word", &Probe::m_word).Field("poke", &Probe::m_poke).Ref("items", &Probe::m_items);
    }

    // Has no end of its own. It stops when its component does, which the first test relies on.
    Routine Count() {
        for (;;) {
            Note("step");
            co_await NextFrame();
        }
    }

    std::string m_word;
    Event m_poke;
    std::vector<Handle<Node>> m_items;

private:
    void Note(const char* hook) { s_trace += GetNode().GetName() + "." + hook + " "; }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};
REGISTER_COMPONENT(Probe);

// A singleton with one reference and one operation, so that tests can check how markup below it
// reaches up to it.
class Keeper : public MonoSingleton<Keeper> {
public:
    static void Describe(ComponentTable<Keeper>& table) {
        table.Ref("probe", &Keeper::m_probe).Operation("AddToKeeper", &Keeper::Add);
    }
    void Add(int amount) { m_total += amount; }

    Handle<Probe> m_probe;
    int m_total = 0;
};
REGISTER_COMPONENT(Keeper);

// One that may be made on first use.
class Helper : public MonoSingleton<Helper> {
public:
    // Returning false turns the report of a missing instance from an error into a warning.
    bool SendSingletonDidNotExistError() const override { return false; }
};
REGISTER_COMPONENT(Helper);

// Each has the per-frame hooks that its name says, and notes them.
class Updating : public Component {
public:
    // Enabled by this one's next update.
    Handle<Component> m_woken;

private:
    void OnUpdate() override {
        s_trace += GetNode().GetName() + ".update ";
        // The handle is emptied before the call, so this enables the other component once and not
        // again in later frames.
        if (m_woken)
            std::exchange(m_woken, {})->SetEnabled(true);
    }
};
class LateUpdating : public Component {
    void OnLateUpdate() override { s_trace += GetNode().GetName() + ".late "; }
};
class EndingFrames : public Updating {
    void OnEndOfFrame() override { s_trace += GetNode().GetName() + ".end "; }
};

class Scene : public testing::Test {
protected:
    // Each call gets a template name of its own, so a second piece of markup does not replace the
    // first. Mistakes in the markup come out of here as an AssetError.
    Node& Make(const std::string& xml) {
        const std::string name = "Made" + std::to_string(++m_made);
        m_world.GetTemplates().AddText(name + ".xml", xml);
        return Instantiate(name, m_world.GetActiveScene());
    }
    // Update runs starts, routines and the per-frame hooks; EndFrame then carries out the
    // destruction that was asked for meanwhile.
    void Frame() {
        m_world.Update(1 / 60.0f);
        m_world.EndFrame();
    }
    static std::string TakeTrace() { return std::exchange(s_trace, ""); }

    World m_world;
    int m_made = 0;
};

TEST_F(Scene, HooksFollowActivityAndDestructionWaitsForTheEndOfTheFrame) {
    TakeTrace();
    const Handle<Node> root = Make(R"(<Node><Probe name="a"><Probe name="b" active="false"/></Probe></Node>)");
    // Children are created before their parent. An inactive node is created too, but not enabled.
    EXPECT_EQ(TakeTrace(), "b.create a.create a.enable ");

    const Handle<Probe> b = root->Find("a/b")->GetComponent<Probe>();
    b->GetNode().SetActive(true);
    const RoutineHandle counting = b->StartRoutine(b->Count());
    Frame();
    // Enabling and the routine's first step happen at once, before the frame. The frame then
    // starts a and b, and after that resumes the routine for its second step.
    EXPECT_EQ(TakeTrace(), "b.enable b.step a.start b.start b.step ");

    root->SetActive(false);
    EXPECT_FALSE(counting.GetIsRunning());
    root->Destroy();
    // b is already doomed as part of root. Asking again must not destroy it twice, so the trace
    // below holds a single b.destroy. Until the frame ends its handle stays good, and afterwards
    // using it throws.
    b->GetNode().Destroy();
    EXPECT_TRUE(b);
    Frame();
    EXPECT_EQ(TakeTrace(), "b.disable a.disable a.destroy b.destroy ");
    EXPECT_FALSE(root);
    EXPECT_THROW(b->GetNode(), std::logic_error);
}

// The pass that starts components looks only at those that may be new, even once stopped ones have left the list.
TEST_F(Scene, EachComponentStartsOnceInTheFirstFrameThatItRuns) {
    const Handle<Node> root =
        Make(R"(<Node><Probe name="a"/><Probe name="b" active="false"/><Probe name="c"/></Node>)");
    TakeTrace();
    Frame();
    EXPECT_EQ(TakeTrace(), "a.start c.start ");

    Node& a = *root->Find("a");
    a.SetActive(false);
    Frame();
    Make(R"(<Node><Probe name="d"/></Node>)");
    root->Find("b")->SetActive(true);
    TakeTrace();
    Frame();
    // Starts follow the order of enabling, not the tree: d was made active before b. The notes of
    // creating and enabling were dropped by the TakeTrace above.
    EXPECT_EQ(TakeTrace(), "d.start b.start ");

    a.SetActive(true);
    Frame();
    EXPECT_EQ(TakeTrace(), "a.enable ");
}

// The world stops calling a hook that a component's class does not have, and goes on calling those that it has, in the
// order in which the components were enabled, across their stops and the end of a frame that drops the stopped ones.
TEST_F(Scene, EachPerFrameHookReachesTheComponentsThatHaveItInEveryFrame) {
    // The nodes are filled in another order than the tree's: c, d, a, b, and then a again, so a
    // trace in tree order would be told apart.
    Node& root = Make(R"(<Node><Node name="a"/><Node name="b"/><Node name="c"/><Node name="d"/></Node>)");
    Node& a = *root.Find("a");
    Node& b = *root.Find("b");
    root.Find("c")->AddComponent<Component>();
    auto& d = root.Find("d")->AddComponent<Updating>();
    a.AddComponent<LateUpdating>();
    b.AddComponent<EndingFrames>();
    auto& woken = a.AddComponent<Updating>();
    woken.SetEnabled(false);
    d.m_woken = &woken;
    TakeTrace();
    Frame();
    // Enabled by d's update, so after it in the list, and not yet started.
    EXPECT_EQ(TakeTrace(), "d.update b.update a.late b.end ");
    Frame();
    EXPECT_EQ(TakeTrace(), "d.update b.update a.update a.late b.end ");

    // Stopping a takes both its components off the list, and waking it puts them back at the end.
    // They had started before, so they run in the very next frame, with no frame of waiting as for
    // a newly enabled one.
    a.SetActive(false);
    Frame();
    EXPECT_EQ(TakeTrace(), "d.update b.update b.end ");
    a.SetActive(true);
    for (int frame = 0; frame < 2; ++frame) {
        Frame();
        EXPECT_EQ(TakeTrace(), "d.update b.update a.update a.late b.end ");
    }
}

TEST_F(Scene, AnchorsAndMarginsFollowTheParentsSize) {
    Node& root = Make(R"(<Node size="400 200" pivot="0">
        <Node name="bar" anchor="top left right" height="40" margin="8 16"/>
        <Node name="dot" margin="10" size="20" anchor="bottom right"/></Node>)");
    // The margin is 8 vertically and 16 horizontally. So x is 16, the width 400 - 2 * 16 = 368,
    // and y 200 - 8 - 40 = 152. With a parent of 100 by 100 the same sums give a width of 68 and a
    // y of 52. The dot keeps its size and lands at x 100 - 10 - 20 = 70.
    EXPECT_EQ(root.Find("bar")->GetWorldBounds(), (Rect{{16, 152}, {368, 40}}));
    root.SetSizeDelta({100, 100});
    EXPECT_EQ(root.Find("bar")->GetWorldBounds(), (Rect{{16, 52}, {68, 40}}));
    EXPECT_EQ(root.Find("dot")->GetWorldBounds(), (Rect{{70, 10}, {20, 20}}));
}

TEST_F(Scene, ReparentingCanKeepTheWorldPosition) {
    Node& root = Make(R"(<Node><Node name="from" x="5"><Node name="card" y="3"/></Node>
        <Node name="to" position="-2 7" scale="2" rotation="90"/></Node>)");
    Node& card = *root.Find("card");
    // The card is at (5, 3) in the world. Its local place, turn and scale are worked out anew
    // against a parent that is moved, turned and twice as large, so the results are compared with
    // a small tolerance.
    card.SetParent(*root.Find("to"), true);
    EXPECT_NEAR(glm::distance(card.GetWorldPosition(), Vec2(5, 3)), 0, 1e-4);
    EXPECT_NEAR(card.GetWorldTransform().GetScale().x, 1, 1e-4);
    // A node cannot be put under its own descendant, which would close the tree into a ring.
    EXPECT_THROW(root.SetParent(card), std::logic_error);
}

TEST_F(Scene, TemplatesTakeStylesParametersAndSlots) {
    m_world.GetTemplates().AddText("parts.xml", R"(<Templates>
        <Style name="crate-wide" width="90"/> <Style name="crate-loud" style="crate-wide" word="HEY" height="5"/>
        <Template name="Crate" word="" lid="">
          <Node width="1"><Probe word="${word}!"><Slot/></Probe><Node name="Lid" if="$lid"/><Slot name="end"/></Node>
        </Template></Templates>)");
    Node& crate = Make(R"(<Crate style="crate-loud" height="7"><Node name="z" slot="end"/><Node name="in"/></Crate>)");

    // The width of 90 comes from the inherited style and beats the 1 in the template. The height
    // of 7 is written on the tag and beats the style's 5.
    EXPECT_EQ(crate.GetSize(), Vec2(90, 7));
    EXPECT_EQ(crate.GetComponentInChildren<Probe>()->m_word, "HEY!");
    // Content without a slot name goes to the unnamed slot, inside the Probe. z goes to the slot
    // named end and comes second, right after the Probe, because Lid is left out.
    EXPECT_EQ(crate.Find("in")->GetParent()->GetName(), "Probe");
    EXPECT_EQ(crate.Find("z")->GetSiblingIndex(), 1);
    EXPECT_FALSE(crate.Find("Lid"));
}

TEST_F(Scene, RefsAndEventsReachTheComponentsAbove) {
    Node& root = Make(R"~(<Keeper><Probe ref="probe" poke="AddToKeeper(2); AddToKeeper">
        <Node ref="items"/><Node ref="items"/></Probe></Keeper>)~");
    Probe& probe = *Keeper::Instance().m_probe;
    // The event lists two calls. The first brings its own argument, 2, and the second takes the 40
    // passed to Invoke, which gives 42.
    probe.m_poke.Invoke(probe.GetNode(), "40");
    EXPECT_EQ(Keeper::Instance().m_total, 42);

    const Probe& clone = probe.GetNode().Clone(root).Require<Probe>();
    // Cloning must not steal the reference that the Keeper already holds, and the clone's items
    // must be its own copies rather than the original's nodes.
    EXPECT_EQ(Keeper::Instance().m_probe, &probe);
    ASSERT_EQ(clone.m_items.size(), 2u);
    EXPECT_EQ(clone.m_items[0]->GetParent(), &clone.GetNode());
}

TEST_F(Scene, AMissingSingletonIsFoundOrMadeAndSaysSo) {
    const LogCapture log;
    EXPECT_FALSE(Keeper::Exists());
    Keeper& made = Keeper::Instance();
    EXPECT_EQ(made.GetNode().GetName(), "Keeper");
    EXPECT_EQ(made.GetNode().GetParent(), &m_world.GetActiveScene());
    EXPECT_EQ(&Keeper::Instance(), &made);
    EXPECT_THAT(log.GetErrors(), ElementsAre("Singleton didn't exist: Keeper"));
    // One that may be made on demand says so once, however many scenes make it.
    Helper::Instance().GetNode().Destroy();
    // Destruction waits for the end of the frame, so without this the next Instance would still
    // find the old Helper and prove nothing.
    m_world.EndFrame();
    Helper::Instance();
    EXPECT_THAT(log.Get(LogLevel::WARNING), ElementsAre("Singleton didn't exist: Helper"));

    // A second one stands aside, and takes the place once the first has gone: asking whether there is one finds it.
    Keeper& second = m_world.GetActiveScene().AddChild("Second").AddComponent<Keeper>();
    EXPECT_EQ(&Keeper::Instance(), &made);
    made.GetNode().Destroy();
    Frame();
    // Find reports just the instance that holds the place, and nobody has taken it yet. It must be
    // asked before Exists, which searches the scene and puts the second one in place.
    EXPECT_EQ(Keeper::Find(), nullptr);
    EXPECT_TRUE(Keeper::Exists());
    EXPECT_EQ(Keeper::Find(), &second);
    EXPECT_EQ(&Keeper::Instance(), &second);
    EXPECT_EQ(log.GetErrors().size(), 1u);
}

TEST_F(Scene, LandscapeAttributesComeAndGo) {
    Node& root = Make(R"(<Probe word="tall" landscape:word="wide" height="10" landscape:width="30"/>)");
    m_world.SetDisplay({{736, 414}});
    // The change reaches nodes that already exist. Turning back restores the plain word and takes
    // the width away again, as it was given for landscape alone; the height has no such variant
    // and stays at 10.
    EXPECT_EQ(root.Require<Probe>().m_word, "wide");
    EXPECT_EQ(root.GetSize(), Vec2(30, 10));
    m_world.SetDisplay({{414, 736}});
    EXPECT_EQ(root.Require<Probe>().m_word, "tall");
    EXPECT_EQ(root.GetSize(), Vec2(0, 10));
}

TEST_F(Scene, AMistakeNamesItsLineAndReason) {
    const std::pair<const char*, const char*> CASES[] = {
        {"<Nothing/>", "no component or template Nothing"},
        {R"(<Node wdith="1"/>)", "has a field wdith"},
        {R"(<Node width="wide"/>)", "is not a number"},
        {R"(<Node style="lost"/>)", "style lost"},
        {R"(<Probe poke="Vanish"/>)", "is not an operation"},
        {R"(<Node ref="probe"/>)", "has a ref probe"},
        {"<Keeper/>", "needs a ref"},
        {R"(<Keeper><Node ref="probe"/></Keeper>)", "has no"},
        {R"(<Probe landscape:word="x"/>)", "needs word too"},
        {"<Node></Other>", "mismatch"},
    };
    for (const auto& [xml, reason] : CASES) {
        EXPECT_THAT([&] { Make(std::string("<Node>\n") + xml + "\n</Node>"); },
                    testing::ThrowsMessage<AssetError>(testing::AllOf(HasSubstr(".xml:2: "), HasSubstr(reason))));
    }
    // A template that fails partway must leave none of its nodes in the scene.
    EXPECT_TRUE(m_world.GetActiveScene().GetChildren().empty());
}

TEST_F(Scene, ALoadCanBeHeldBackAndReplacesAllButThePersistentScene) {
    m_world.GetTemplates().AddText("Attic.xml", "<Node/>");
    const Handle<Node> old = m_world.GetActiveScene().AddChild("old");
    const Handle<Node> kept = m_world.GetPersistentScene().AddChild("kept");
    const auto load = m_world.LoadSceneAsync("Attic", LoadSceneMode::SINGLE);
    // Two frames pass with the load held at READY, and the old scene lives on. Once activation is
    // allowed, a single frame makes the switch.
    load->m_allowActivation = false;
    Frame();
    Frame();
    EXPECT_EQ(load->m_progress, SceneLoad::READY);
    EXPECT_TRUE(old);

    load->m_allowActivation = true;
    Frame();
    EXPECT_EQ(m_world.GetActiveScene().GetName(), "Attic");
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);

    const LogCapture log;
    const auto failed = m_world.LoadSceneAsync("Cellar", LoadSceneMode::SINGLE);
    Frame();
    // A failed load still reaches a progress of 1, so code that waits for it does not wait
    // forever; the reason is found in the log.
    EXPECT_EQ(failed->m_progress, 1);
    EXPECT_THAT(log.GetErrors(), ElementsAre(HasSubstr("no template Cellar")));
}

} // namespace
} // namespace glyph
