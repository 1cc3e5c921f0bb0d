/*
 * Checks the smaller pieces of the board's look, from debug marks and a player's band to speech
 * bubbles, name plates, cascade ladders and the monster. Tests that need no game use the plain
 * stage; the others start one through BoardTest and take their objects from its view. Where a
 * visual needs a layout of its own, the test adds a small XML template and instantiates it, with
 * the named children that the checks look up later. Where a layout or an animation takes time,
 * Step or Wait moves it on before the result is read.
 */
#include "board/effects/DebugVisual.h"
#include "board/effects/MonsterController.h"
#include "board/game/BoardTest.h"
#include "board/groups/CardGroupFace.h"
#include "board/groups/CascadeLine.h"
#include "board/groups/ObjectSorter.h"
#include "board/hints/CardGroupSpeechBubble.h"
#include "board/hints/HintManager.h"
#include "board/looks/BoardVisual.h"
#include "board/looks/CameraController.h"
#include "board/looks/ColourCycle.h"
#include "board/looks/ParallaxObject.h"
#include "board/score/ScoreVisual.h"
#include "board/score/TextManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipSet.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "rules/actions/MatchAction.h"
#include "support/StageTest.h"

namespace glyph {
namespace {

using SmallVisuals = StageTest;
using BoardVisuals = BoardTest;

TEST_F(SmallVisuals, AMarkLiesBetweenItsEndsAndIsGoneAfterItsTime) {
    // The parent's scale of 2 shows that marks are placed in world units, whatever they hang from.
    Node& parent = Show("<Node name='Board' scale='2'/>");
    const Colour cherry = Colour::Parse("cherry");
    Node& line = DebugVisual::MarkLine(parent, {2, 2}, {2, 8}, cherry, 0.5f).GetNode();
    EXPECT_EQ(line.GetWorldPosition(), Vec2(2, 5));
    EXPECT_FLOAT_EQ(line.GetSize().y * 2, 6);
    EXPECT_FLOAT_EQ(line.GetRotation(), 0);
    EXPECT_EQ(line.Require<Graphic>().GetColour(), cherry);
    // An upright line has no rotation, and one that runs to the left is turned by 90 degrees.
    EXPECT_FLOAT_EQ(DebugVisual::MarkLine(parent, {0, 0}, {-3, 0}, cherry, 1).GetNode().GetRotation(), 90);

    // Held by a handle, which reads as empty once the node is destroyed; a plain reference could
    // not be asked.
    const Handle<Node> dot = DebugVisual::MarkPoint(parent, {1, -1}, cherry, 0.5f).GetNode();
    EXPECT_EQ(dot->GetWorldPosition(), Vec2(1, -1));
    // The half second is not yet over after 30 steps, and is over two steps later.
    Step(30);
    EXPECT_TRUE(dot);
    Step(2);
    EXPECT_FALSE(dot);
}

TEST_F(BoardVisuals, APlayersBandSaysWhoTheyAreAndSpansTheView) {
    Start(GameMode::COOPERATIVE, "CAT");
    World::Get().GetTemplates().AddText("Band.xml", R"(
        <BoardVisual><Label ref="mode" name="Mode"/><Label ref="name" name="Name"/><Label ref="level" name="Level"/>
            <Animator ref="active" name="Active"/>
            <Slab ref="widen" name="Strip" size="3 1"/></BoardVisual>)");
    auto& band = Instantiate<BoardVisual>("Band", GetView().GetNode());
    const auto getText = [&band](std::string_view name) {
        return band.GetNode().Find(name)->Require<Label>().GetText();
    };
    // A mode that is still undecided is shown as an empty text.
    for (const auto& [gameMode, text] :
         {std::pair(GameMode::UNDECIDED, ""), {GameMode::COOPERATIVE_ZEN, "Zen"}, {GameMode::ADVANCED, "Advanced"}}) {
        band.SetGameMode(gameMode);
        EXPECT_EQ(getText("Mode"), text);
    }
    // The name looks like markup. It has to be shown as it was typed, so its tags must survive in
    // the label's plain text.
    PlayerEntry player("partner", "<b>Robin</b>", true);
    player.m_level = 12;
    band.SetPlayer(player);
    EXPECT_EQ(band.GetNode().Find("Name")->Require<Label>().GetPlainText(), "<b>Robin</b>");
    EXPECT_EQ(getText("Level"), "Level 12");
    band.SetIsActivePlayer(true);
    EXPECT_TRUE(band.GetNode().Find("Active")->Require<Animator>().GetBool("display"));

    Step();
    // The strip is 3 wide in the template, so a width of twice the camera's has to come from the
    // band. Its height stays at the template's 1.
    EXPECT_FLOAT_EQ(band.GetNode().Find("Strip")->GetSize().x, 2 * CameraController::Instance().GetCameraWidth());
    EXPECT_FLOAT_EQ(band.GetNode().Find("Strip")->GetSize().y, 1);
}

// The bubble's sparkles follow what it shows, and its shuffle button stands whenever the player may shuffle.
// The running total's texts rise into view and leave when the next turn clears them.
TEST_F(BoardVisuals, AScoreTextInTheInterfaceAppearsAndLeavesWithTheTurn) {
    Start(GameMode::ZEN, "CATS");
    TextManager::Instance().CreateUiScoreText("+12");
    const auto texts = World::Get().FindObjectsOfTypeAll<ScoreVisualUI>();
    ASSERT_EQ(texts.size(), 1u);
    // Used again after the clearing, which starts the leaving animation and does not take the text
    // away at once.
    const Node& text = texts.front()->GetNode();
    EXPECT_EQ(text.Require<Label>().GetText(), "+12");
    EXPECT_TRUE(text.Require<Animator>().GetIsPlaying("ScoreTextAppear"));
    TextManager::Instance().ClearCurrentTexts();
    EXPECT_TRUE(text.Require<Animator>().GetIsPlaying("ScoreTextDisappear"));
}

TEST_F(BoardVisuals, ASpeechBubbleShowsItsSparklesAndShuffleButtonAsItsStateAsks) {
    Own(UpgradeType::BOARD_SHUFFLING, 1);
    Start(GameMode::ZEN, "XQZ");
    CardGroupSpeechBubble& bubble = GetView().GetBoardGroup().GetSpeechBubble();
    HintManager::Instance().SetTutorialOverride(true, SpeechDisplayState::HINT_FULL);
    const Node& sparkles = *bubble.GetNode().Find("Sparkles");
    const Node& shuffle = *bubble.GetNode().Find("ShuffleButton");
    bubble.SetText("Your hand is full");
    bubble.SetDisplayState(SpeechDisplayState::GROUP_INFO);
    EXPECT_TRUE(sparkles.GetIsActive());
    EXPECT_TRUE(shuffle.GetIsActive());
    // With no word to spell there is no hint to show.
    bubble.SetDisplayState(SpeechDisplayState::HINT_BASIC);
    // Asking for a hint is not enough: the bubble's animator is told not to display it, and the
    // sparkles go too.
    EXPECT_FALSE(bubble.GetNode().Require<Animator>().GetBool("display"));
    EXPECT_FALSE(sparkles.GetIsActive());
}

// In the middle of the view and a little above the face, at the interface's size however far the row is zoomed out,
// with its arrow from the bubble to the face. A row moved off the middle leaves the bubble where it stands.
TEST_F(BoardVisuals, ASpeechBubbleStandsInTheMiddleAtItsOwnSizeAndPointsAtTheFace) {
    Start(GameMode::ZEN, "ABCDEFGHIJKLMN");
    CardGroupSpeechBubble& bubble = GetView().GetBoardGroup().GetSpeechBubble();
    bubble.SetText("Your hand is full");
    bubble.SetDisplayState(SpeechDisplayState::GROUP_INFO);
    // Each case gives the display, how far above the face the bubble must stand, and how far the
    // board is panned. The pan is added to what is there, so the last case's 4 follows two of 0.
    for (const auto& [display, height, pan] :
         {std::tuple(Vec2(414, 736), 3.0f, 0.0f), {Vec2(736, 414), 2.0f, 0.0f}, {Vec2(736, 414), 2.0f, 4.0f}}) {
        World::Get().SetDisplay({display});
        GetView().GetObjectSorter().AddOffset({pan, 0});
        Wait(2);
        const Node& row = GetView().GetBoardGroup().GetNode();
        const Node& face = GetView().GetBoardGroup().GetFace().GetNode();
        const Node& node = bubble.GetNode();
        const float scale = row.GetScale().x;
        // Fourteen cards are fitted into a tall view, and fit a wide one as they are.
        EXPECT_EQ(scale < 0.99f, display.x < display.y) << display.x;
        // The bubble undoes the row's scale and its arrow takes it on again. At a row scale of 0.8
        // the bubble's own would be 1.25, which makes 1 in the world, and the arrow would come out
        // at 0.8.
        EXPECT_NEAR(node.GetScale().x, 1 / scale, 0.001f);
        EXPECT_NEAR(node.Find("Arrow")->GetScale().x, scale, 0.001f);
        EXPECT_NEAR(node.GetWorldPosition().x, 0, 0.001f);
        EXPECT_NEAR(node.GetWorldPosition().y, face.GetWorldPosition().y + height, 0.001f);
        EXPECT_NEAR(node.Find("Panel")->GetWorldBounds().GetCentre().x, 0, 0.001f);

        // It leaves from under the panel, and reaches the top of the face.
        const Rect arrow = node.Find("Arrow")->GetWorldBounds();
        EXPECT_FALSE(arrow.Intersect(node.Find("Panel")->GetWorldBounds()).GetIsEmpty()) << display.x;
        // The point is the middle of the face's top edge, which the arrow's bounds must take in.
        EXPECT_TRUE(arrow.Contains({face.GetWorldPosition().x, face.GetWorldBounds().GetMax().y})) << display.x;
    }
}

// On a tall screen a plate is as wide as its hand, under the player's own and over the partner's; on a wide one it is
// of a set width, at the hand's left end. Its mode stands at its right end, and the name reaches up to it. A highlight
// video, as wide as it is tall, has the wide screen's plates whatever the display's shape, clear of the score.
TEST_F(BoardVisuals, APlayersPlateStandsAgainstTheirHand) {
    Start(GetGameData(GameMode::COOPERATIVE_ZEN));
    struct Case {
        Vec2 m_display;
        bool m_isFilmed;
        bool m_isWide;
    };
    Camera& camera = GetView().GetGameStateManager().GetCameraController().GetCamera();
    // The last case has the first one's tall display, so that its wide plates can come from the
    // filming alone.
    for (const auto [display, isFilmed, isWide] :
         {Case{{414, 736}, false, false}, Case{{736, 414}, false, true}, Case{{414, 736}, true, true}}) {
        World::Get().SetDisplay({display});
        if (isFilmed)
            GetView().GetGameStateManager().GetCameraController().SetupRenderTexture(720, 480);
        Wait(1);
        for (int seat = 0; seat < 2; ++seat) {
            const CardGroupVisualizer& hand = *GetView().GetVisualizerByIndex(seat);
            const Node& plate = *hand.GetNode().Find("PlayerNamePlate");
            const bool isYours = seat == GetState().GetYourPlayerIndex();
            const float width = isWide ? 12 : hand.GetBodyWidth();
            EXPECT_NEAR(plate.GetSize().x, width, 0.001f) << seat << isWide;
            // Beside the hand, the plate's middle is half of both widths away from the hand's, so
            // that their ends meet: for a hand 8 wide it is 10 to the left, and the plate runs
            // from 16 to 4 left of the hand's middle. On a tall view the plate is centred on the
            // hand, 3.5 below yours or 4 above the partner's.
            const Vec2 place = isWide ? Vec2(hand.GetBodyMiddle() - (width + hand.GetBodyWidth()) / 2, 0)
                                      : Vec2(hand.GetBodyMiddle(), isYours ? -3.5f : 4);
            EXPECT_NEAR(plate.GetLocalPosition().x, place.x, 0.001f) << seat << isWide;
            EXPECT_NEAR(plate.GetLocalPosition().y, place.y, 0.001f) << seat << isWide;

            // Gives the middle of a part along the plate, in the plate's own units, so that the
            // zoom of the view has no say in it.
            const auto across = [&plate](std::string_view name) {
                const Node& part = *plate.Find(name);
                return plate.ToLocal(part.GetWorldBounds().GetCentre()).x;
            };
            // The disc's middle is 1.17 in from the right end, which is at 4.83 on a plate 12
            // wide.
            EXPECT_NEAR(across("Disc"), width / 2 - 1.17f, 0.01f) << seat << isWide;
            const Rect name = plate.Find("Name")->GetWorldBounds();
            // The bounds are in world units, so they are divided by the plate's world scale. A
            // plate 12 wide leaves 12 - 2.34 - 0.15 = 9.51 for the name. Centred on -1.17, that
            // runs from -5.925 to 3.585, which is 0.075 short of the plate's left end at -6 and of
            // the last 2.34 at its right end, where the disc is.
            EXPECT_NEAR(name.m_size.x / plate.GetWorldTransform().GetScale().x, width - 2 * 1.17f - 0.15f, 0.01f);
            EXPECT_NEAR(across("Name"), -1.17f, 0.01f) << seat << isWide;
        }
        // A filmed round must not leave its texture on the camera for whatever is drawn next.
        camera.SetTargetTexture(nullptr);
    }
}

TEST_F(BoardVisuals, FarThingsFaceWaysOfTheirOwnAndTakeTheirColours) {
    Start(GameMode::ZEN, "CAT");
    // Turned is a Leaf with its random rotation switched on, so the two share a background and
    // differ in that alone.
    World::Get().GetTemplates().AddText("Far.xml", R"(<Templates>
        <Template name="Leaf"><ParallaxObject><Slab ref="background" name="Leaf" size="2"/></ParallaxObject></Template>
        <Template name="Turned"><Leaf randomRotation="true"/></Template></Templates>)");
    const auto make = [this](bool turns) -> Node& {
        return Instantiate(turns ? "Turned" : "Leaf", GetView().GetNode());
    };
    // A set drops duplicates, so three entries at the end mean that no two of the things face the
    // same way.
    std::set<float> rotations;
    for (int thing = 0; thing < 3; ++thing) {
        const Node& far = make(true);
        // A thing may be narrowed, even down to nothing, but it is neither widened nor mirrored,
        // and its height is kept.
        EXPECT_THAT(far.GetScale().x, testing::AllOf(testing::Ge(0), testing::Le(1)));
        EXPECT_EQ(far.GetScale().y, 1);
        rotations.insert(far.GetRotation());
    }
    EXPECT_EQ(rotations.size(), 3);

    Node& still = make(false);
    EXPECT_EQ(std::pair(still.GetRotation(), still.GetScale()), std::pair(0.0f, Vec2(1)));
    // The colour is given to the parallax object and ends up on its background slab, which is
    // found here by name.
    still.Require<ParallaxObject>().Initialize(Colour::Parse("leaf"));
    EXPECT_EQ(still.Find("Leaf")->Require<Graphic>().GetColour(), Colour::Parse("leaf"));
}

// Makes a step of a cascade without playing one. The word holds positions in the lineup, so 1, 2,
// 3 in XCAT mark CAT. The lineup is set after construction, since the data that the action is made
// from here does not carry it.
std::shared_ptr<MatchAction> MakeStep(std::string lineup, std::vector<int> word) {
    MatchesContainer matches;
    matches.Add(Match(std::nullopt, CardIndices(std::move(word)), 10, ScoreType::LETTERS, 0, 3));
    auto step = std::make_shared<MatchAction>(MatchActionData(matches, 0, 0));
    step->m_currentLineup = std::move(lineup);
    return step;
}

TEST_F(BoardVisuals, ACascadeLadderSpellsTheStepsThatAreOverInTheirColours) {
    Start(GameMode::ZEN, "CATS");
    const auto first = MakeStep("XCAT", {1, 2, 3});
    const auto second = MakeStep("DOGX", {0, 1, 2});
    const auto showing = MakeStep("EMUS", {0, 1, 2, 3});
    // These are plain pointers, kept valid by the shared ones above. The step that is still
    // showing sits in the middle of the list, so leaving it out must not leave a gap in the
    // colours.
    const std::vector<const MatchAction*> steps{first.get(), showing.get(), second.get()};
    const auto ink = [](int colourIndex, float alpha) {
        return ColourCycle::GetColour(colourIndex, 1).WithAlpha(alpha).ToHex();
    };
    const auto letter = [](const std::string& hex, char shown) {
        return fmt::format("<color=#{}>{}</color>", hex, shown);
    };
    // Colours count up from 4 over the steps that are told, so DOGX takes 5 although it is third
    // in the list. A letter outside its step's word is drawn at an alpha of 0.4, and a line break
    // parts the steps.
    const std::string expected = letter(ink(4, 0.4f), 'X') + letter(ink(4, 1), 'C') + letter(ink(4, 1), 'A') +
                                 letter(ink(4, 1), 'T') + "\n" + letter(ink(5, 1), 'D') + letter(ink(5, 1), 'O') +
                                 letter(ink(5, 1), 'G') + letter(ink(5, 0.4f), 'X');
    EXPECT_EQ(CascadeLine::DescribeSteps(4, showing->GetMatches(), steps), expected);

    World::Get().GetTemplates().AddText("Ladder.xml", R"(<Node class="CascadeLine Animator" heightPerCascade="0.5">
        <Slab ref="sprite" colour="sun"/><Node ref="lineParent" name="Rungs"><Label ref="text"/></Node>
        <Label ref="score" name="Score"/></Node>)");
    auto& ladder = Instantiate<CascadeLine>("Ladder", GetView().GetNode());
    CardGroupVisualizer& row = GetView().GetBoardGroup();
    Node& target = row.GetCardVisual(0)->GetNode();
    ladder.Initialize(target, 4, row, 3, 2, showing->GetMatches(), steps);
    Step();
    EXPECT_EQ(ladder.GetNode().GetParent(), &row.GetNode());
    // One part of the height, the 2, grows and shrinks with the row. The 1 to the side, the 20 and
    // the last 0.5 stay as they are at any zoom.
    const Vec2 place = target.GetWorldPosition() + Vec2(1, 20 + row.GetNode().GetScale().y * 2 + 0.5f);
    EXPECT_NEAR(ladder.GetNode().GetWorldPosition().x, place.x, 0.001);
    EXPECT_NEAR(ladder.GetNode().GetWorldPosition().y, place.y, 0.001);
    // 1.5 is three times the template's heightPerCascade of 0.5.
    EXPECT_FLOAT_EQ(ladder.GetNode().Find("Rungs")->GetScale().y, 1.5f);
    // The score takes the colour of the sprite, which is sun in the template; the label itself was
    // given none there.
    EXPECT_EQ(ladder.GetNode().Find("Score")->Require<Label>().GetColour(), Colour::Parse("sun"));
}

TEST_F(BoardVisuals, ANoteOverTheRowGivesWayToTheNextBonus) {
    Start(GameMode::ZEN, "CATS");
    CardGroupVisualizer& row = GetView().GetBoardGroup();
    const Label& text = *row.GetNode().Find("Bonus/Text")->GetComponent<Label>();
    // Taken before the note is shown, as this is the look that the next bonus has to bring back.
    const auto look = std::pair(text.GetFontSize(), text.GetColour());
    // The unclosed tag and the line break must come through as typed, without being read as
    // markup.
    row.ShowNote("Wait<b>\nSpell.Finished:false");
    Step();
    EXPECT_EQ(text.GetPlainText(), "Wait<b>\nSpell.Finished:false");
    EXPECT_EQ(std::pair(text.GetFontSize(), text.GetColour()), std::pair(10.0f, Colour::Parse("#FF9326")));
    row.SetBonusText("+5", {0, 0});
    EXPECT_EQ(std::pair(text.GetFontSize(), text.GetColour()), look);
}

// Starts each test 0.3 seconds into a meal of two cards. By the clip's events the hand is ready at
// 0.2, the cards are swallowed at 0.5 and the eating ends at 0.8, so a test begins with the cards
// in the hand and 0.2 seconds left before they are gone.
class Monster : public BoardTest {
protected:
    void SetUp() override {
        Start(GameMode::ZEN, "CATS");
        // Clips are kept for the whole run.
        static const bool HAS_CLIPS =
            (ClipSet::AddText("Monster.xml", R"(<Clips><State name="MonsterIdle" loop="true" length="1"/>
            <State name="MonsterEat" next="MonsterIdle"><Event time="0.2" call="OnHandReady"/>
                <Event time="0.5" call="OnEatComplete"/><Event time="0.8" call="OnAnimComplete"/></State></Clips>)"),
             true);
        ASSERT_TRUE(HAS_CLIPS);
        World::Get().GetTemplates().AddText("Monster.xml", R"(
            <MonsterController clips="Monster"><Node ref="hand" name="Hand" x="5" rotation="30"/></MonsterController>)");
        m_monster = Instantiate<MonsterController>("Monster", GetView().GetNode());
        for (int index : {1, 2})
            m_cards.emplace_back(GetView().GetBoardGroup().GetCardVisual(index));
        // One card gets a rotation of its own before it is taken. The hand is turned by 30, so a
        // card that comes back at 12 got its old rotation and not one left over from the hand.
        m_cards[0]->GetNode().SetRotation(12);
        m_monster->PlayEat({m_cards[0].Get(), m_cards[1].Get()});
        Wait(0.3f);
    }

    const Node& GetHand() const { return *m_monster->GetNode().Find("Hand"); }

    // Handles are needed here because the cards are destroyed during the meal and have to read as
    // null afterwards.
    Handle<MonsterController> m_monster;
    std::vector<Handle<CardVisual>> m_cards;
};

TEST_F(Monster, HoldsTheCardsStillInItsHandAndSwallowsThem) {
    for (const CardVisual* card : m_cards) {
        EXPECT_EQ(card->GetNode().GetParent(), &GetHand());
        EXPECT_FALSE(card->GetIsEnabled());
    }
    // This reaches 0.6, past the swallowing at 0.5 and short of the end at 0.8. The next wait
    // reaches 1.0.
    Wait(0.3f);
    EXPECT_THAT(m_cards, testing::Each(testing::Property(&Handle<CardVisual>::Get, nullptr)));
    EXPECT_TRUE(m_monster->GetIsEating());
    Wait(0.4f);
    EXPECT_FALSE(m_monster->GetIsEating());
}

TEST_F(Monster, GivesTheCardsBackAsTheyWereWhenTheEatingIsUndone) {
    // Card 0 was not fed to the monster, so its parent is still the one that the other two must
    // return to.
    const Node* row = GetView().GetBoardGroup().GetCardVisual(0)->GetNode().GetParent();
    // Undone at 0.3, before the swallowing. The second that follows outlasts the clip, so a
    // swallowing that still went ahead would show as a null card.
    m_monster->UndoEat();
    Wait(1);
    EXPECT_FALSE(m_monster->GetIsEating());
    ASSERT_THAT(m_cards, testing::Each(testing::Property(&Handle<CardVisual>::Get, testing::NotNull())));
    for (const CardVisual* card : m_cards) {
        EXPECT_EQ(card->GetNode().GetParent(), row);
        EXPECT_TRUE(card->GetIsEnabled());
    }
    EXPECT_FLOAT_EQ(m_cards[0]->GetNode().GetRotation(), 12);
    EXPECT_FLOAT_EQ(m_cards[1]->GetNode().GetRotation(), 0);
}

} // namespace
} // namespace glyph
