/*
 * Plays a whole puzzle lesson in which the script deals the cards, waits for the player and then
 * changes the puzzle's settings. StartPuzzle answers the game's request for a puzzle by adding a
 * ScriptMachine under the game and loading the given text into it. The test then moves cards and
 * follows the script from state to state.
 */
#include "TutorialRig.h"
#include "board/hints/HintManager.h"
#include "rules/modes/PuzzleModeManager.h"
#include "ui/hud/InputScreen.h"

namespace glyph::tutorial {
namespace {

// A puzzle's game, started as the loader starts one: its script deals it.
class PuzzleActions : public TutorialTest {
protected:
    void StartPuzzle(const std::string& script) {
        m_game = Instantiate<GameStateManager>("GameScene", m_engine.GetWorld().GetActiveScene());
        // The listener has to be there before StartGame, which is where the puzzle is asked for;
        // otherwise no script is loaded and m_puzzle stays null.
        m_game->Listen(m_game->m_puzzleRequested, [this, script](const std::string& name) {
            m_puzzle = &m_game->GetNode().AddChild(name).AddComponent<ScriptMachine>();
            m_puzzle->LoadText(name + ".xml", script);
        });
        GameLoadingData data = GetGameData(GameMode::PUZZLE);
        data.m_puzzleObjectRef = "Lesson";
        m_game->StartGame(std::move(data), m_progress, &m_hud);
        Wait(0.5f);
    }
    // Dereferences the mode manager untested, so a puzzle game must be running.
    PuzzleModeManager& GetPuzzle() const { return *GetState().GetGameManager().GetModeManager<PuzzleModeManager>(); }

    ScriptMachine* m_puzzle = nullptr;
};

TEST_F(PuzzleActions, AScriptDealsItsPuzzleAndSetsWhatItWaitsForAndOffers) {
    StartPuzzle(R"(
        <Script name="Lesson" start="Deal">
            <State name="Deal">
                <LoadPuzzleAction>
                    <PuzzleObject gameMode="PUZZLE_ZEN" lineup="TACDOGS" turnCount="3"/><CardGroupData type="CARD" handSize="4"/>
                </LoadPuzzleAction>
                <On event="FINISHED" to="Steer"/>
            </State>
            <State name="Steer">
                <SetTargetWord targetWord="CAT"/>
                <SetHandSizeAction groupIndex="0" handSize="5"/>
                <GetIsLetterSelected everyFrame="true" onTrueEvent="Held"/>
                <On event="Held" to="Holding"/>
            </State>
            <State name="Holding">
                <IsWordSpelledAction targetWord="CAT" everyFrame="true" spelledEvent="Spelled"/>
                <On event="Spelled" to="Spelled"/>
            </State>
            <State name="Spelled">
                <SetHintTutorialOverrideAction hintType="hint-basic"/><SetPuzzleDelayingCascadingAction/>
                <SetPuzzleDelayingClearingAction/>
            </State>
        </Script>)");
    ASSERT_TRUE(m_puzzle);
    EXPECT_EQ(GetState().GetTurnsRemaining(), 3);
    // The hand size is 4, so the first four letters of TACDOGS are dealt and OGS is left over.
    EXPECT_EQ(GetShownBoard(), "TACD");
    EXPECT_EQ(m_puzzle->GetActiveStateName(), "Steer");
    EXPECT_EQ(GetPuzzle().GetTargetWord(), "CAT");

    Settle();
    // Picking a card up is enough for the script to go on to Holding, so that is checked before
    // the drop.
    Carry({1, 0, GetState().GetBoardGroupIndex(), GetState().GetBoardGroupIndex()});
    EXPECT_EQ(m_puzzle->GetActiveStateName(), "Holding");
    Drop();
    Settle();
    EXPECT_EQ(GetShownBoard(), "ATCD");
    EXPECT_EQ(m_puzzle->GetActiveStateName(), "Holding");
    // The first move made ATCD, which does not hold CAT. Taking the C from slot 2 to the front
    // makes CATD, which does.
    Carry({2, 0, GetState().GetBoardGroupIndex(), GetState().GetBoardGroupIndex()});
    Drop();
    EXPECT_EQ(m_puzzle->GetActiveStateName(), "Spelled");
    EXPECT_EQ(HintManager::Instance().GetOverridingHintState(), SpeechDisplayState::HINT_BASIC);
    EXPECT_TRUE(GetPuzzle().GetIsDelayingCascading());
    EXPECT_TRUE(GetPuzzle().GetIsDelayingClearing());
}

} // namespace
} // namespace glyph::tutorial
