/*
 * Plays a user on a stage of controls: it feeds pointers, keys, wheel and text into Input, steps
 * frames and checks what the controls do. Controls are built from markup whose click, change,
 * submit and endEdit attributes name an operation of Ear, a component on the same node or above
 * it. Ear appends what it is told to a shared string, which the tests take and compare, so the
 * order and number of calls count as much as their content.
 */
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "support/StageTest.h"

namespace glyph {
namespace {

// Outlives each test, so whatever one leaves in it would turn up in the next one's first check.
std::string s_told;

class Ear : public Component {
public:
    // Makes Tell callable from markup. Written as Tell(x) it is given x; written as a bare Tell,
    // as for change, it is given the control's new value, such as true or 5.
    static void Describe(ComponentTable<Ear>& table) { table.Operation("Tell", &Ear::Tell); }
    void Tell(std::string_view what) { s_told += fmt::format("[{}]", what); }
};
REGISTER_COMPONENT(Ear);

class Controls : public StageTest {
protected:
    static std::string TakeTold() { return std::exchange(s_told, ""); }
    // Both halves arrive before the one step, so a control has to act on the press although the
    // key is up again by then.
    void PressKey(Key key) {
        Input::FeedKey(key, true);
        Input::FeedKey(key, false);
        Step();
    }
    // The content is 100 + 250 + 100 + 1550 = 2000 high in a window of 300, so the offset runs
    // from 0 to 1700. Hidden starts at 350, just below the window.
    ScrollView& ShowList() {
        return Show("<List class='Ear' size='200 300' gap='0' padding='0'><Button name='First' height='100' "
                    "click='Tell(1)'/>"
                    "<Node height='250'/><Button name='Hidden' height='100' click='Tell(2)'/><Node "
                    "height='1550'/></List>")
            .Require<ScrollView>();
    }
};

TEST_F(Controls, ATapGoesToWhatIsInFrontAndReady) {
    // Each front piece lies over the Back button. What is not interactable still takes the tap and
    // tells nothing, and an inner node cannot undo that for itself. What is not touchable, or has
    // no opacity, lets the tap through to the back.
    const std::pair<const char*, const char*> cases[] = {
        {"<Button click='Tell(front)'/>", "[front]"},
        {"<Slab size='99'/>", "[back]"},
        {"<Blocker size='99'/>", ""},
        {"<Button click='Tell(front)' interactable='false'/>", ""},
        {"<Node interactable='false'><Button click='Tell(front)'/></Node>", ""},
        {"<Node interactable='false'><Node interactable='true'><Button click='Tell(front)'/></Node></Node>", ""},
        {"<Node touchable='false'><Button click='Tell(front)'/></Node>", "[back]"},
        {"<Node opacity='0'><Button click='Tell(front)'/></Node>", "[back]"},
        {"<Canvas order='-1'><Button click='Tell(under)'/></Canvas>", "[back]"},
        {"<Toggle width='99' change='Tell'/>", "[true]"},
    };
    for (const auto& [front, expected] : cases) {
        Node& shown = Show(fmt::format("<Ear><Button name='Back' click='Tell(back)'/>{}</Ear>", front));
        Tap(GetMiddle("Back"));
        EXPECT_EQ(TakeTold(), expected) << front;
        // Otherwise this round's Back would still be on the stage when the next one is looked up
        // by name.
        shown.SetActive(false);
    }
}

TEST_F(Controls, AClickNeedsItsPressAndReleaseOnTheButton) {
    auto& button = Show("<Button class='Ear' click='Tell(x)'/>").Require<Control>();
    std::string heard;
    const Connection pressed = Control::s_pressed.Connect([&](Control&) { heard += "v"; });
    const Connection released = Control::s_released.Connect([&](Control&) { heard += "^"; });
    const Vec2 middle = GetMiddle("Button");
    // Pressed on the button and dragged 200 away. It stays pressed while the finger is down, but
    // letting go there is no click.
    Pull(middle, {0, 200});
    EXPECT_TRUE(button.GetIsPressed());
    Release();
    // Told of the release too, though it was no click.
    EXPECT_EQ(heard, "v^");
    button.SetInteractable(false);
    Feed(PointerPhase::DOWN, middle);
    Release();
    // A button that is not interactable is silent only about clicks: the press and the release are
    // still told.
    EXPECT_EQ(heard, "v^v^");
    button.SetInteractable(true);
    // The other way round: pressed outside and released on the button. After that, a press on it
    // is ended by ReleaseAll, which is no click either.
    Pull(middle + Vec2(0, 200), {0, -200});
    Release();
    Feed(PointerPhase::DOWN, middle);
    Input::ReleaseAll();
    Step();
    EXPECT_FALSE(button.GetIsPressed());
    EXPECT_EQ(TakeTold(), "");

    // Within one frame, and while another finger rests elsewhere.
    Feed(PointerPhase::DOWN, Vec2(5), 0);
    // Goes to Input directly so that no step comes between the press and the release of finger 1,
    // while finger 0 stays down.
    Input::FeedPointer({1, PointerPhase::DOWN, middle});
    Feed(PointerPhase::UP, middle, 1);
    EXPECT_EQ(TakeTold(), "[x]");

    Feed(PointerPhase::DOWN, middle);
    // Destroyed under the finger that presses it, so the release has to cope with a button that is
    // gone.
    button.GetNode().Destroy();
    Step();
    Release();
    EXPECT_EQ(TakeTold(), "");
}

TEST_F(Controls, AListTakesADragFromItsButtonsButNotAShakyTap) {
    ScrollView& list = ShowList();
    // Hidden is out of the window, so a tap where it would be tells nothing. The shaky tap moves
    // only 5 units and still counts, which is why a single [1] is heard.
    Tap(GetMiddle("Hidden"));
    Pull(GetMiddle("First"), {3, 4});
    Release();
    EXPECT_EQ(TakeTold(), "[1]");

    Pull(GetMiddle("First"), {0, 40}, 2);
    EXPECT_FALSE(Get("First").Require<Control>().GetIsPressed());
    // The finger rests before it lifts, so the list gets no speed from it and stays at 40, the
    // full length of the drag.
    Step(30);
    Release();
    Step(30);
    EXPECT_NEAR(list.GetOffset(), 40, 0.01);
    EXPECT_EQ(TakeTold(), "");
}

TEST_F(Controls, AListCoastsSpringsBackAndFollowsItsContent) {
    ScrollView& list = ShowList();
    const Vec2 middle = GetMiddle("List");
    Pull(middle, {0, -200});
    // Pulled beyond its start, the list gives way by less than the finger moves.
    EXPECT_THAT(list.GetOffset(), testing::AllOf(testing::Lt(-50), testing::Gt(-200)));
    Release();
    Step(60);
    EXPECT_EQ(list.GetOffset(), 0);

    Pull(middle, {0, 100});
    Release();
    Step(300);
    EXPECT_GT(list.GetOffset(), 300);

    // The wheel event carries no position, so the pointer is first put over the list.
    Feed(PointerPhase::MOVE, middle);
    Input::FeedWheel({0, -100});
    Step(60);
    // The end of the content, 2000 - 300, which the wheel cannot go past.
    EXPECT_EQ(list.GetOffset(), 1700);
    list.SnapTo(Get("Hidden"));
    // Snapping centres the node: the middle of Hidden is at 400, less half the window, 150.
    EXPECT_EQ(list.GetOffset(), 250);
    list.GetContent().GetChildren().back()->Destroy();
    Step(60);
    // Without its last node the content is 450 high, so the furthest offset is now 150 and the
    // list comes back to it.
    EXPECT_EQ(list.GetOffset(), 150);
}

// What the window's edge cuts through fades out, at each end that has more beyond it.
TEST_F(Controls, AListFadesOutAtTheEndsThatHaveMoreBeyondThem) {
    ScrollView& list =
        Show("<List size='200 300'><ListFades slot='over'/><Node height='1000'/></List>").Require<ScrollView>();
    // Steps first, because the fades are switched as part of a frame.
    const auto shown = [this, &list] {
        Step();
        return std::pair(list.GetNode().Find("StartFade")->GetIsActive(),
                         list.GetNode().Find("EndFade")->GetIsActive());
    };
    EXPECT_EQ(shown(), std::pair(false, true));
    list.SetOffset(list.GetMaxOffset() / 2);
    EXPECT_EQ(shown(), std::pair(true, true));
    list.SetOffset(list.GetMaxOffset());
    EXPECT_EQ(shown(), std::pair(true, false));
    // Content that all fits fades nowhere, once the window has followed it back.
    list.GetContent().GetChildren().back()->Destroy();
    Step(60);
    EXPECT_EQ(shown(), std::pair(false, false));
}

TEST_F(Controls, ASliderFollowsThePointerInStepsAndOnlyTellsOfThePlayer) {
    auto& slider = Show("<Slider class='Ear' width='230' range='0 10' step='5' change='Tell'/>").Require<Slider>();
    // Set from code to a value below the range, which tells nobody.
    slider.SetValue(-3);
    Pull(GetMiddle("Slider"), {400, 90});
    Release();
    // The press at the middle gives 5, and the drag far beyond the end gives 10 and no more. Each
    // value is told once, however many moves fall on it.
    EXPECT_EQ(TakeTold(), "[5][10]");
    // At 10 the knob is 100 from the middle, 15 short of the slider's end, so it stays within the
    // track.
    EXPECT_EQ(GetMiddle("Knob").x, GetMiddle("Slider").x + 100);
}

TEST_F(Controls, AFieldKeepsToItsLimitsAndItsCaretInView) {
    auto& field = Show("<TextInput class='Ear' width='120' maxLength='30' submit='Tell(sent)' endEdit='Tell(left)'/>")
                      .Require<TextInput>();
    // Nothing has the focus yet, so this text must not turn up in the field later.
    Input::FeedText("lost");
    Step();
    Tap(GetMiddle("TextInput"));
    Input::FeedText("é\n\xFF" + std::string(40, 'w'));
    Step();
    // The limit of 30 counts characters and not bytes: the é and 29 of the 40 letters. The line
    // break and the byte that is not UTF-8 are dropped and use up none of it.
    EXPECT_EQ(field.GetText(), "é" + std::string(29, 'w'));
    // The caret is taken to be the last child of the mask. The text is wider than the field, so it
    // has to scroll for the caret to be seen at both ends.
    const Node& caret = *Get("Mask").GetChildren().back();
    for (const Key key : {Key::END, Key::HOME}) {
        PressKey(key);
        EXPECT_TRUE(Get("Mask").GetWorldBounds().Contains(caret.GetWorldBounds().GetCentre()));
    }
    // The caret is at the start after HOME, so the whole é goes, not just one of its bytes.
    PressKey(Key::DELETE);
    EXPECT_EQ(field.GetText(), std::string(29, 'w'));
    PressKey(Key::ENTER);
    // Enter ends the edit before it submits; Escape, further down, only ends it.
    EXPECT_EQ(TakeTold(), "[left][sent]");

    // Escape leaves the field, and is not also the back key.
    Tap(GetMiddle("TextInput"));
    Input::FeedKey(Key::ESCAPE, true);
    m_engine.Step(Engine::FRAME_SECONDS, [] { EXPECT_FALSE(Input::GetKeyDown(Key::ESCAPE)); });
    EXPECT_EQ(TakeTold(), "[left]");
    EXPECT_FALSE(Input::GetWantsText());
}

TEST_F(Controls, ADropdownOpensOnTheCanvasAndClosesWithItsOwner) {
    Node& dropdown = Show("<Dropdown class='Ear' anchor='bottom right' options='A, B, C' change='Tell'/>");
    Tap(GetMiddle("Dropdown"));
    Step(30);
    Tap(Get("Options").GetChildren()[2]->GetWorldBounds().GetCentre());
    // An option is told by its place, counted from 0, and not by its text.
    EXPECT_EQ(TakeTold(), "[2]");
    Tap(GetMiddle("Dropdown"));
    // The open list hangs on the canvas and not under the dropdown, so it does not go away with
    // its owner's node unless it is removed for that.
    dropdown.SetActive(false);
    Step();
    EXPECT_EQ(m_canvas->Find("DropdownList"), nullptr);
}

// A search for a final class goes by the type alone, and finds it at the node, or as near above it as there is one.
TEST_F(Controls, AGroupIsTheNodesOwnAndACanvasTheNearestAbove) {
    // The interactable attribute has already given the outer node its group. Deep has none until
    // Of adds one at the end of its components, and a second call returns the same.
    Node& shown = Show("<Node interactable='false'><Canvas name='Inner' enabled='false'><Button name='Deep'/>"
                       "</Canvas><Button name='Loose'/></Node>");
    Node& deep = *shown.Find("Inner/Deep");
    EXPECT_EQ(&CanvasGroup::Of(shown), shown.GetComponent<CanvasGroup>());
    EXPECT_FALSE(CanvasGroup::Of(shown).m_isInteractable);
    CanvasGroup& added = CanvasGroup::Of(deep);
    EXPECT_EQ(&CanvasGroup::Of(deep), &added);
    EXPECT_EQ(deep.GetComponents().back().get(), &added);
    // Deep's own new group does not help it, as the outer node's refusal holds for all below.
    EXPECT_FALSE(CanvasGroup::GetAllowsInteraction(deep));

    Canvas* inner = shown.Find("Inner")->GetComponent<Canvas>();
    ASSERT_NE(inner, nullptr);
    // The inner canvas is found although it is not enabled.
    EXPECT_EQ(deep.GetComponentInParent<Canvas>(), inner);
    EXPECT_EQ(shown.Find("Loose")->GetComponentInParent<Canvas>(), m_canvas->GetComponent<Canvas>());
    EXPECT_EQ(m_canvas->GetParent()->GetComponentInParent<Canvas>(), nullptr);
    EXPECT_EQ(shown.GetComponentsInChildren<Canvas>(), std::vector{inner});
}

} // namespace
} // namespace glyph
