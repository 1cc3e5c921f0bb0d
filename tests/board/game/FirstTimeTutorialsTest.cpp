/*
 * Checks which first-time tutorial a game gets, and when it may act on the board. The first test
 * walks through a table: for each entry it writes the saved values, hands them with the game's
 * circumstances to ChooseFirstTimeTutorial and compares the one answer. The second starts a real
 * game with a listener that plays a move once loading is complete, and checks that the player's
 * turn is counted from after that move.
 */
#include "board/game/FirstTimeTutorials.h"

#include "BoardTest.h"
#include "rules/actions/MoveAction.h"

namespace glyph {
namespace {

// One row of the table. The name is printed when its check fails, and m_save lists the keys that
// are present in the save.
struct Choice {
    std::string m_name;
    TutorialCircumstances m_game;
    std::map<std::string, int> m_save;
    FirstTimeTutorial m_expected;
};

// Swapping is due here as well, so this shows that the singleplayer tutorial goes before it.
const TutorialCircumstances NEW_PLAYER_ZEN{.m_willPlaySingleplayerTutorial = true, .m_hasSwapLetters = true};
const TutorialCircumstances SAVED_ZEN{.m_hasSwapLetters = true};
const TutorialCircumstances MISSIONS{.m_hasMissions = true};
const TutorialCircumstances MISSIONS_BEFORE{.m_hasMissions = true, .m_hadMissions = true};
// The two sides of the bound: 23 cards are one too few, and 24 are enough.
const TutorialCircumstances COOP_23{.m_gameMode = GameMode::COOPERATIVE_ZEN, .m_isCoop = true, .m_gameCardCount = 23};
const TutorialCircumstances COOP_24{.m_gameMode = GameMode::COOPERATIVE_ZEN, .m_isCoop = true, .m_gameCardCount = 24};
const TutorialCircumstances DICTIONARY_AND_HIGHLIGHTS{.m_hasHighlights = true, .m_dictionaryLevel = 1};
const TutorialCircumstances HIGHLIGHT_TAB{.m_hasHighlights = true};
// Has grounds for several tutorials at once, such as a full co-op board and missions, so that NONE
// has to come from the game mode.
const TutorialCircumstances PREVIEW{.m_gameMode = GameMode::PREVIEW,
                                    .m_isCoop = true,
                                    .m_gameCardCount = 24,
                                    .m_hasMissions = true,
                                    .m_hasSwapLetters = true,
                                    .m_dictionaryLevel = 1};

using FirstTimeTutorialChoice = BoardTest;

TEST_F(FirstTimeTutorialChoice, FollowsTheRulesInTheirOrder) {
    using enum FirstTimeTutorial;
    // What counts for swapping is that its key is there, not its value: SwapTutorial saved as 0
    // still stops the lesson.
    const std::vector<Choice> choices = {
        {"a new player's Zen game teaches hints, and nothing else", NEW_PLAYER_ZEN, {}, SINGLEPLAYER},
        {"a Zen game from its save file teaches swapping instead", SAVED_ZEN, {}, SWAP_LETTERS},
        {"swapping is taught once", SAVED_ZEN, {{"SwapTutorial", 0}}, NONE},
        {"a first adventure level", {.m_gameMode = GameMode::ADVENTURE_ZEN}, {}, ADVENTURE},
        {"a later adventure level", {.m_gameMode = GameMode::ADVENTURE_ZEN}, {{"AdventureModeGameTutorial", 1}}, NONE},
        {"a daily game is never an adventure", {.m_gameMode = GameMode::DAILY_ZEN}, {}, DAILY},
        {"a later daily game", {.m_gameMode = GameMode::DAILY_ZEN}, {{"DailyModeGameTutorial", 2}}, NONE},
        {"the first game with missions", MISSIONS, {}, CHALLENGES},
        {"missions that were there before this game", MISSIONS_BEFORE, {}, NONE},
        {"missions taught already", MISSIONS, {{"ChallengeTutorial", 1}}, NONE},
        {"a co-op board one card short of full", COOP_23, {}, NONE},
        {"a full co-op board", COOP_24, {}, COOP_FULL_BOARD},
        {"a full co-op board seen before", COOP_24, {{"CoopMaxCardTutorial", 0}}, NONE},
        {"the dictionary comes before highlights",
         DICTIONARY_AND_HIGHLIGHTS,
         {{"startHighlightTutorial", 1}},
         DICTIONARY},
        {"highlights once the dictionary is known",
         DICTIONARY_AND_HIGHLIGHTS,
         {{"startHighlightTutorial", 1}, {"DictionaryTutorial", 1}},
         HIGHLIGHTS},
        {"highlights wait for their upgrade to ask", HIGHLIGHT_TAB, {}, NONE},
        {"highlights are taught once", HIGHLIGHT_TAB, {{"startHighlightTutorial", 1}, {"HighlightTutorial", 1}}, NONE},
        {"a preview teaches nothing", PREVIEW, {}, NONE},
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.m_name);
        // Without this a key from an earlier entry, such as SwapTutorial, would have a say in the
        // later ones.
        m_progress.m_save.DeleteAll();
        for (const auto& [key, value] : choice.m_save)
            m_progress.m_save.SetInt(key, value);
        EXPECT_EQ(ChooseFirstTimeTutorial(choice.m_game, m_progress.m_save), choice.m_expected);
    }
}

// What a first-time tutorial sets up on the board as it starts comes before the player's turn, which cannot undo it.
TEST_F(FirstTimeTutorialChoice, StartsBeforeThePlayersTurn) {
    // Set up by hand and not through Start, as the listener has to be in place before StartGame.
    m_game = Instantiate<GameStateManager>("GameScene", m_engine.GetWorld().GetActiveScene());
    int started = 0;
    m_game->Listen(m_game->m_loadComplete, [&started](AnimatedState& view) {
        ++started;
        const int board = view.GetState().GetBoardGroupIndex();
        view.Play(MoveActionData(0, 1, board, board).CreateAction());
    });
    m_game->StartGame(GetGameData(GameMode::ZEN), m_progress, &m_hud);
    Wait(1);
    ASSERT_EQ(started, 1);
    // Equal indices mean that the listener's move lies before the start of the turn, where an undo
    // does not reach.
    EXPECT_EQ(GetState().m_turnStartActionIndex, GetState().m_currentActionIndex);
}

} // namespace
} // namespace glyph
