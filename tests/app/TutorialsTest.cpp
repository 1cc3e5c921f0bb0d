// The tutorials that a game starts as it loads, with the HUD around it, and what they are told.
#include "AppTest.h"
#include "board/cards/CardVisual.h"
#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/game/TurnDisplay.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/hints/CardGroupSpeechBubble.h"
#include "board/hints/HintManager.h"
#include "engine/animation/Animator.h"
#include "engine/render/Slab.h"
#include "engine/script/ScriptMachine.h"
#include "engine/ui/EventSystem.h"
#include "rules/cards/CardGroup.h"
#include "rules/cards/State.h"
#include "rules/modes/GameCopies.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenFit.h"
#include "ui/hud/HudScreen.h"
#include "ui/hud/InputScreen.h"

namespace glyph {
namespace {

// Each test loads a game with Load and then checks the scripts, save keys and HUD that the load
// left behind. GetView, GetRunning and GetCoopGame need a game to be loaded already, since they
// dereference the current one.
class Tutorials : public AppTest {
protected:
    // A test that names only a mode gets metadata for the local user alone, while a co-op test
    // passes its own, which is kept. The scene settles before this returns, so a test can check
    // the result straight away.
    void Load(GameLoadingData data) {
        if (!data.m_gameMetaData)
            data.m_gameMetaData = Progress().m_profile.GetLocalUser().CreateSoloMetaData();
        SceneLoader::Instance().LoadGame(std::move(data));
        Settle(3);
    }
    static AnimatedState& GetView() { return *GameStateManager::Instance().GetCurrentAnimatedState(); }
    // The names of the tutorials that run in the game.
    static std::vector<std::string> GetRunning() {
        std::vector<std::string> names;
        // A script on a node that is being destroyed can still be found under the view. It is left
        // out, or a tutorial on its way out would count as running.
        for (const ScriptMachine* script : GetView().GetNode().GetComponentsInChildren<ScriptMachine>())
            if (!script->GetNode().GetIsBeingDestroyed())
                names.push_back(script->GetName());
        return names;
    }
    // A co-op game as the partner left it, with that many cards in all.
    static GameLoadingData GetCoopGame(int cards) {
        const State& running = *GameStateManager::Instance().GetCurrentState();
        // The cards are changed in a copy, so the running game stays as it was. A test can thus
        // build its next game from the current one, as this runs before Load replaces it.
        auto state = CloneState(running, GameStateManager::Instance().GetGameData().m_gameMetaData);
        CardGroup& shared = state->GetGroup(state->GetBoardGroupIndex());
        // Cards outside the board count towards the total, so the board gets only the rest: for 24
        // cards with 7 elsewhere, 17 of them. The total must not be below the cards elsewhere, as
        // a negative difference would turn into a huge size_t.
        const int others = state->GetGameCardCount() - shared.GetCardCount();
        shared.SetCards(std::u16string(static_cast<size_t>(cards - others), u'E'));
        return {.m_gameMode = GameMode::COOPERATIVE_ZEN,
                .m_state = state,
                .m_gameMetaData = GameStateManager::Instance().GetGameData().m_gameMetaData,
                .m_fromFile = true};
    }
};

TEST_F(Tutorials, ANewPlayersZenGameTeachesHintsPointingAtBothHintButtons) {
    Load({.m_gameMode = GameMode::ZEN});
    EXPECT_THAT(GetRunning(), testing::ElementsAre("Hints"));
    EXPECT_EQ(Progress().m_save.GetInt("hintTutorial"), 1);
    ScriptMachine* hints = GetView().GetSingleplayerTutorial();
    ASSERT_NE(hints, nullptr);
    const ScriptVariables& variables = hints->GetVariables();
    EXPECT_EQ(variables.Get<Handle<Node>>("HintsButton").value(),
              ScreenManager::Instance().GetScreen<HudScreen>()->GetHintsButton());
    EXPECT_EQ(variables.Get<Handle<Node>>("FullHintButton").value(),
              &GetView().GetBoardGroup().GetSpeechBubble().GetHintButton().GetNode());

    // The same game from its file teaches nothing.
    GameStateManager::Instance().SaveGame();
    // With the key gone, a tutorial already marked as seen can't be the reason that none starts,
    // and the last check shows that this load didn't write the key again.
    Progress().m_save.DeleteKey("hintTutorial");
    const GameFiles files = Progress().GetGameFiles();
    // The state comes from the file that SaveGame has just written, so the save has to come first.
    Load({.m_gameMode = GameMode::ZEN,
          .m_state = files.LoadStateFromPath(files.GetFileName(nullptr, GameMode::ZEN)),
          .m_fromFile = true});
    EXPECT_THAT(GetRunning(), testing::IsEmpty());
    EXPECT_EQ(GetView().GetSingleplayerTutorial(), nullptr);
    EXPECT_FALSE(Progress().m_save.HasKey("hintTutorial"));
}

// The bulb is lit while a hint shows, the hints tutorial's own included, and goes out with it.
TEST_F(Tutorials, TheBulbIsLitWhileAHintShowsEvenWhenTheHintsTutorialLeads) {
    Load({.m_gameMode = GameMode::ZEN});
    const Animator& bulb = ScreenManager::Instance().GetScreen<HudScreen>()->GetHintsButton()->Require<Animator>();
    GetView().GetBoardGroup().GetSpeechBubble().SetDisplayState(SpeechDisplayState::HINT_BASIC);
    Settle();
    EXPECT_TRUE(bulb.GetBool("glowActive"));
    // The tutorial now asks for a hint by itself. The two checks after it together show that the
    // manager reports a hint and that the bulb agrees.
    HintManager::Instance().SetTutorialOverride(true, SpeechDisplayState::HINT_FULL);
    Settle();
    EXPECT_EQ(bulb.GetBool("glowActive"), HintManager::Instance().GetIsShowing());
    EXPECT_TRUE(bulb.GetBool("glowActive"));
    // Both sources of a hint are withdrawn, the tutorial's override and the bubble's own state.
    // The check that follows compares the bulb with the manager rather than with false, so it
    // holds even if some other hint is showing.
    HintManager::Instance().SetTutorialOverride(false, SpeechDisplayState::HIDDEN);
    GetView().GetBoardGroup().GetSpeechBubble().SetDisplayState(SpeechDisplayState::HIDDEN);
    Settle();
    EXPECT_EQ(bulb.GetBool("glowActive"), HintManager::Instance().GetIsShowing());
}

TEST_F(Tutorials, TheSingleplayerTutorialHearsOfTheEndOfEachTurn) {
    Load({.m_gameMode = GameMode::ZEN});
    ScriptMachine& hints = *GetView().GetSingleplayerTutorial();
    // The steps below start from this state, so the test stops here if the script is elsewhere.
    ASSERT_EQ(hints.GetActiveStateName(), "Welcome");
    Settle(3);
    EventSystem::Click(*ScreenManager::Instance().GetNode().Find("ContinueButton"));
    Settle();
    EXPECT_EQ(hints.GetActiveStateName(), "FirstTurn");
    // No turn is played: the animation that follows a turn is started directly. Nothing settles
    // before the next check, so the script has to change state within this call.
    GetView().GetTurnDisplay().PlayPostEndTurnAnimation();
    // The board is the player's again at once, so it points at the hint button.
    EXPECT_EQ(hints.GetActiveStateName(), "AskForHint");
}

TEST_F(Tutorials, AFullCoopBoardIsExplainedOnceAndNotOneCardShort) {
    auto pair = Progress().m_profile.GetLocalUser().CreateSoloMetaData();
    pair->m_players.emplace_back(PlayerEntry("partner", "Robin", true));
    // This game is only the source for GetCoopGame, which takes its state and both players from
    // it. Its key is deleted next, so that nothing this load may have saved affects the checks.
    Load({.m_gameMode = GameMode::COOPERATIVE_ZEN, .m_gameMetaData = pair});
    Progress().m_save.DeleteKey("CoopMaxCardTutorial");
    Load(GetCoopGame(23));
    EXPECT_THAT(GetRunning(), testing::IsEmpty());
    EXPECT_FALSE(Progress().m_save.HasKey("CoopMaxCardTutorial"));

    // One card more than before crosses the limit: the tutorial runs and saves its key. The key is
    // then left in place, so the same full board loaded again teaches nothing.
    Load(GetCoopGame(24));
    EXPECT_THAT(GetRunning(), testing::ElementsAre("Coop Full Board"));
    EXPECT_EQ(Progress().m_save.GetInt("CoopMaxCardTutorial"), 1);
    Load(GetCoopGame(24));
    EXPECT_THAT(GetRunning(), testing::IsEmpty());
}

// A bubble's button darkens while it is held and acts on its release; a card under it is picked instead.
TEST_F(Tutorials, AButtonOnTheBoardGivesWayToACardUnderIt) {
    Progress().m_save.SetInt("SingleplayerTutorial", 1);
    Progress().m_wallet.SetUpgradeLevel(UpgradeType::BOARD_SHUFFLING, 1);
    Load({.m_gameMode = GameMode::ZEN});
    GetView().GetBoardGroup().GetSpeechBubble().SetDisplayState(SpeechDisplayState::HINT_BASIC);
    Settle();
    const Node& button = *GetView().GetNode().Find("ShuffleButton");
    const Slab& look = *button.GetComponentInChildren<Slab>();
    // A copy, not a reference, so it still holds the resting colour after the button has darkened.
    const Colour colour = look.GetColour();
    const Vec2 middle = button.GetWorldBounds().GetCentre();
    // Actions from this index on are the ones that the click caused.
    const size_t actions = GetView().GetState().m_gameActions.size();

    // The pointer is fed in screen coordinates, while the button's bounds and the card's position
    // are in world ones. One point serves both presses, so only the card makes the difference.
    const Vec2 screen = ScreenFit::WorldToScreenPos(middle);
    Input::FeedPointer({PointerChange::MOUSE, PointerPhase::DOWN, screen});
    m_app.GetEngine().Step();
    EXPECT_EQ(InputScreen::GetSelectedCard(), nullptr);
    // Held, the button has 200/255 of its colour, so a red of 1 becomes about 0.784. Only red is
    // compared here, but the release must bring back the whole colour exactly.
    EXPECT_NEAR(look.GetColour().r, colour.r * 200 / 255, 1e-4);
    Input::FeedPointer({PointerChange::MOUSE, PointerPhase::UP, screen});
    m_app.GetEngine().Step();
    EXPECT_EQ(look.GetColour(), colour);
    std::vector<std::string_view> played;
    for (size_t index = actions; index < GetView().GetState().m_gameActions.size(); ++index)
        played.push_back(GetView().GetState().m_gameActions[index]->GetClassName());
    EXPECT_THAT(played, testing::Contains("ShuffleLettersAction"));
    Settle();

    // The hint is set again so that the second press meets the bubble as the first did, whatever
    // the shuffle has done to it.
    GetView().GetBoardGroup().GetSpeechBubble().SetDisplayState(SpeechDisplayState::HINT_BASIC);
    Settle();
    CardVisual& card = *GetView().GetNode().GetComponentInChildren<CardVisual>();
    // The card is moved after the last Settle and pressed in the very next step, which leaves the
    // board little time to carry it elsewhere.
    card.SetPosition(middle);
    Input::FeedPointer({PointerChange::MOUSE, PointerPhase::DOWN, screen});
    m_app.GetEngine().Step();
    EXPECT_EQ(InputScreen::GetSelectedCard(), &card);
    EXPECT_EQ(look.GetColour(), colour);
    // Ends the drag, so that the pointer isn't left down when the test finishes.
    Input::FeedPointer({PointerChange::MOUSE, PointerPhase::UP, screen});
    m_app.GetEngine().Step();
}

} // namespace
} // namespace glyph
