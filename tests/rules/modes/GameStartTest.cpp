/*
 * Starts games of several kinds and checks what they begin with: mode, turns, cards, seed, bag and
 * players. GameLoadingData carries the wishes in and is filled in along the way, so some tests
 * look at it again after CreateNewGame, LoadState or LoadPuzzle has used it. The coop tests follow
 * one game from the first player to the partner. The puzzle tests share a fixture that deals a
 * fixed lineup and then steer the game through its PuzzleModeManager.
 */
#include "rules/actions/ArrangeLettersAction.h"
#include "rules/modes/PuzzleModeManager.h"
#include "rules/records/AdventureModeData.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

const LocalUser YOU{PlayerEntry("you", "You")};

GameLoadingData MakeDaily(int passedChapters) {
    const auto challenge = std::make_shared<DailyChallengeData>();
    challenge->m_lineup = "CATXDOG";
    for (const char* word : {"CATX", "CATXD", "CATXDOG"}) {
        DailyChallengeChapter& chapter = challenge->m_chapters.emplace_back();
        chapter.m_word = word;
        chapter.m_progress.m_totalStars[StatType::BEST_WORD] = 5;
        // Of five stars, a passed chapter has all and any other is one short. The count drops by
        // one per chapter, so MakeDaily(1) gives 5, 4 and 4.
        chapter.m_progress.m_starsCollected[StatType::BEST_WORD] = passedChapters-- > 0 ? 5 : 4;
    }
    return {.m_gameMode = GameMode::DAILY_ZEN,
            .m_dailyChallengeInfo =
                std::make_shared<DailyChallengeInfo>(DailyChallengeInfo{.m_dailyChallengeData = challenge})};
}

TEST(NewGame, ADailyGamePlaysEveryChapterFromTheFirstUnpassed) {
    const ScopedWordList dictionary(GameFixture::WORDS);
    // Play starts at the first chapter without all its stars and runs on to the last. If none is
    // left to pass, the last one is played again.
    for (const auto& [passed, expected] :
         {std::pair{0, "CATX/ CATXD/ CATXDOG/ "}, {1, "CATXD/ CATXDOG/ "}, {2, "CATXDOG/ "}, {3, "CATXDOG/ "}}) {
        GameLoadingData gameData = MakeDaily(passed);
        const auto state = CreateNewGame(YOU, gameData, nullptr);
        std::string rows;
        while (!state->GetIsGameEnding()) {
            // The score starts again with each chapter, so the 10 at the end is CAT and DOG from
            // the last row alone.
            EXPECT_EQ(state->GetScore(), 0);
            rows += state->GetLetterStates() + " ";
            state->DoSubmitTurnAction();
            // The submit scores the row but does not lead to the next chapter; ending the turn
            // does that, or ends the game after the last one.
            state->DoEndTurnAction();
        }
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(state->GetScore(), 10);

        // Someone who is not among the players can look at the game but not take part.
        state->Reinitialize({PlayerEntry("stranger", "")}, nullptr);
        EXPECT_EQ(state->GetYourGameMode(), GameMode::SPECTATOR);
    }

    GameLoadingData empty = MakeDaily(0);
    // MakeDaily builds a new challenge for each call, so emptying this one affects no other case.
    // Without a chapter there is no row to play, and starting must fail with a clear message.
    empty.m_dailyChallengeInfo->m_dailyChallengeData->m_chapters.clear();
    EXPECT_THAT([&] { CreateNewGame(YOU, empty, nullptr); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("no chapters")));
}

TEST(GameLoadingData, FixesTheModeOfItsStateUnlessUndecided) {
    GameLoadingData gameData{.m_gameMode = GameMode::ZEN};
    gameData.m_state = CreateNewGame(YOU, gameData, nullptr);
    // UNDECIDED means no choice was made, so it must not overwrite the mode. A real choice has to
    // reach both the loading data and its state, which would otherwise disagree.
    gameData.SetYourGameMode(GameMode::UNDECIDED);
    EXPECT_EQ(gameData.m_gameMode, GameMode::ZEN);
    EXPECT_EQ(gameData.m_state->GetYourGameMode(), GameMode::ZEN);
    gameData.SetYourGameMode(GameMode::ADVANCED);
    EXPECT_EQ(gameData.m_gameMode, GameMode::ADVANCED);
    EXPECT_EQ(gameData.m_state->GetYourGameMode(), GameMode::ADVANCED);
}

TEST(NewGame, AnAdventureIsOneTurnOfItsLevelsSize) {
    GameLoadingData gameData{.m_gameMode = GameMode::ADVENTURE_ZEN,
                             .m_adventureModeData = std::make_shared<AdventureModeData>()};
    gameData.m_adventureModeData->m_difficulty = 2;
    const auto state = CreateNewGame(YOU, gameData, nullptr);
    EXPECT_EQ(state->GetTurnsRemaining(), 1);
    EXPECT_EQ(state->GetGameCardCount(), 6);
}

TEST(NewGame, OnlyANewPlayersZenGameGetsTheTutorialsDeal) {
    // Both conditions are needed: the player is new and the mode is ZEN. Then the tutorial's seed
    // replaces the 7 that was asked for; in the other two cases the 7 stands.
    for (const auto& [mode, isNew, seed] :
         {std::tuple{GameMode::ZEN, true, TUTORIAL_SEED}, {GameMode::ZEN, false, 7}, {GameMode::ADVANCED, true, 7}}) {
        GameLoadingData gameData{.m_gameMode = mode, .m_seed = 7};
        const auto state = CreateNewGame({YOU.m_playerEntry, isNew}, gameData, nullptr);
        EXPECT_EQ(state->GetWordState().m_randomSeed, seed);
        EXPECT_EQ(state->GetDealRules().m_isTutorial, seed == TUTORIAL_SEED);
    }
}

TEST(NewGame, CharactersDecideTheRareLettersInTheBag) {
    const auto countTiles = [](GameMode mode, CharacterType type) {
        // The rare-letter upgrade is the same in each call, so the difference between 68 and 192
        // tiles in ZEN comes from the character alone.
        const GameFixture game(mode, {{.m_rareLetters = 5}, {{type, 0}}}, "");
        return GetUnshuffledTiles(game->GetDealRules().m_recipe).size();
    };
    EXPECT_EQ(countTiles(GameMode::ZEN, CharacterType::SIMPLE), 68u);
    EXPECT_EQ(countTiles(GameMode::COOPERATIVE, CharacterType::SIMPLE), 99u);
    EXPECT_EQ(countTiles(GameMode::ZEN, CharacterType::RARE_LETTER), 192u);
}

TEST(Coop, AMatchmadePartnerTakesTheEmptySeat) {
    GameLoadingData gameData{.m_gameMode = GameMode::COOPERATIVE, .m_gameMetaData = std::make_shared<GameMetaData>()};
    // The second seat is open when the game starts and the first turn is played.
    gameData.m_gameMetaData->m_players = {YOU.m_playerEntry, std::nullopt};
    gameData.m_state = CreateNewGame(YOU, gameData, nullptr);
    EXPECT_EQ(gameData.m_state->GetTurnsRemaining(), 4);
    gameData.m_state->DoSubmitTurnAction();
    gameData.m_gameMetaData->m_activePlayerIndex = 1;

    const LocalUser partner{PlayerEntry("partner", "Partner")};
    // Puts the partner into the empty seat of the saved state. This has to come before LoadState,
    // which can then find the partner among the players.
    gameData.m_state->RefreshPlayers(partner, *gameData.m_gameMetaData, GameMode::UNDECIDED);
    gameData.m_gameMode = GameMode::COOPERATIVE_ZEN;
    const auto state = LoadState(partner, gameData);
    EXPECT_TRUE(gameData.m_gameMetaData->m_justJoinedGame);
    EXPECT_TRUE(state->GetIsYourTurn());
    EXPECT_FALSE(state->GetIsSpectator(gameData.m_gameMetaData.get()));
    // The mode belongs to the player, not to the game: the partner's choice of COOPERATIVE_ZEN
    // must leave the first player's COOPERATIVE as it was.
    EXPECT_TRUE(gameData.m_state->GetPlayer(0)->m_gameMode == GameMode::COOPERATIVE && state->GetIsZenMode());
    EXPECT_EQ(state->GetActivePlayer()->m_userID, "partner");
    EXPECT_TRUE(LoadState(YOU, gameData)->GetIsSpectator(gameData.m_gameMetaData.get()));

    // The first player has gone up two levels since their turn, which the server's metadata of the game knows and the
    // game does not; a seat that gives no level leaves the game's.
    for (const auto& [seated, shown] : {std::pair(15, 15), std::pair(0, 13)}) {
        // Set again in each round, because the first round has raised it to 15.
        state->GetPlayer(0)->m_playerEntry->m_level = 13;
        gameData.m_gameMetaData->m_players[0]->m_level = seated;
        state->RefreshPlayers(partner, *gameData.m_gameMetaData, GameMode::UNDECIDED);
        EXPECT_EQ(state->GetPlayer(0)->m_playerEntry->m_level, shown) << seated;
    }
}

TEST(Coop, PlayingAgainKeepsThePartnerAndTheHighScore) {
    GameFixture game(GameMode::COOPERATIVE);
    game.m_gameData.m_gameMode = GameMode::UNDECIDED;
    game.m_gameData.m_gameMetaData->m_highScore = 70;
    // No mode is chosen anywhere, neither in the data nor in the last argument, so the new game
    // falls back to COOPERATIVE_ZEN.
    const GameLoadingData again = GetPlayAgainData(game.m_you, *game, game.m_gameData, GameMode::UNDECIDED);
    EXPECT_EQ(again.m_gameMode, GameMode::COOPERATIVE_ZEN);
    // The key names the partner first and you second.
    EXPECT_EQ(again.m_gameMetaData->GetGameKey(), game.m_partner.m_playerEntry.m_userID + ",you");
    EXPECT_EQ(again.m_gameMetaData->m_highScore, 70);
}

// Loads a puzzle with one row of four cards and the lineup CATSDOGS, so the first deal reads CATS
// and the next one DOGS.
class Puzzle : public testing::Test {
protected:
    void SetUp() override {
        const CardGroupData groups[] = {{CardGroupType::CARD, 4}};
        m_state = LoadPuzzle(YOU, m_gameData, {.m_gameMode = GameMode::PUZZLE_ZEN, .m_lineup = "CATSDOGS"}, groups);
        // Runs what loading has queued, so that a test starts with its cards on the board.
        m_state->DoGameActionsLoop();
        m_puzzle = m_state->GetGameManager().GetModeManager<PuzzleModeManager>();
    }

    // Declared before the state so that it is set up first and destroyed last; the words are there
    // for as long as the game is.
    const ScopedWordList m_words{GameFixture::WORDS};
    GameLoadingData m_gameData;
    std::shared_ptr<State> m_state;
    // Belongs to the game manager inside m_state, so it must not be used once that state is gone.
    PuzzleModeManager* m_puzzle = nullptr;
};

TEST_F(Puzzle, DealsItsLineupAndInsistsOnItsWord) {
    // Has to exist before the submit, or the error would not be recorded.
    const LogCapture log;
    // The row reads CATS, which does not contain ACT. The submit then scores nothing and leaves
    // the row alone, so the player can try again.
    m_puzzle->SetTargetWord("ACT");
    m_state->DoSubmitTurnAction();
    EXPECT_THAT(log.GetErrors(), testing::ElementsAre(testing::EndsWith("ForcedWord: ACT, spelled: CATS")));
    EXPECT_EQ(m_state->GetScore(), 0);

    m_puzzle->SetTargetWord("CAT");
    m_state->DoSubmitTurnAction();
    // The target CAT lets the same row pass although it has an S after it, and the whole row makes
    // way for the next four letters.
    EXPECT_EQ(m_state->GetLetterStates(), "DOGS/");
    EXPECT_EQ(m_state->GetTurnsRemaining(), 1);
}

TEST_F(Puzzle, TheEndOfTurnWaitsBehindScriptedActions) {
    m_puzzle->AddPuzzleAction(std::make_shared<SpellWordActionData>(false, "SCAT"));
    EXPECT_FALSE(m_state->DoEndTurnAction());
    // Asking twice must not end two turns. Once the scripted word has been laid by DoNextAction,
    // the waiting end of turn goes through a single time, as the elapsed count of 1 shows.
    EXPECT_FALSE(m_state->DoEndTurnAction());
    m_puzzle->DoNextAction();
    EXPECT_EQ(m_state->GetLetterStates(), "SCAT/");
    EXPECT_EQ(m_state->GetTurnsElapsed(), 1);
}

TEST(NewGame, ACoopPuzzleIsPlayedWithTheMascotByName) {
    const ScopedWordList dictionary(GameFixture::WORDS);
    // No players are given, so loading the puzzle has to create the metadata and fill the second
    // seat itself. The object reference is also what the puzzle's name comes from.
    GameLoadingData gameData{.m_puzzleObjectRef = "CoopTutorial"};
    const CardGroupData groups[] = {{CardGroupType::HAND, 3}, {CardGroupType::HAND, 3}, {CardGroupType::SHARED, 0}};
    const auto state =
        LoadPuzzle(YOU, gameData, {.m_gameMode = GameMode::PUZZLE_ZEN_COOP, .m_lineup = "CATDOG"}, groups);
    ASSERT_EQ(gameData.m_gameMetaData->m_players.size(), 2u);
    EXPECT_EQ(gameData.m_gameMetaData->m_players[1]->GetDisplayName(), "Virad");
    EXPECT_EQ(state->GetGameManager().GetModeManager<PuzzleModeManager>()->GetPuzzleName(), "CoopTutorial");
}

} // namespace
} // namespace glyph
