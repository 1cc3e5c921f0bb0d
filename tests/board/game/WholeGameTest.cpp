// Whole games, played by pointer with the real dictionary.
#include "BoardTest.h"
#include "autoplay/AutoGame.h"
#include "board/game/EndSequence.h"
#include "board/game/TimeManager.h"
#include "board/hints/HintManager.h"
#include "board/score/TextManager.h"
#include "core/Workers.h"
#include "engine/scene/Time.h"
#include "rules/modes/GameCopies.h"
#include "rules/modes/PuzzleModeManager.h"

namespace glyph {
namespace {

using testing::ElementsAre;

// Games here run on real words, so the whole dictionary is loaded before any test body starts. The
// helpers play turns and build the data that passes from one player to the other.
class BoardGame : public BoardTest {
protected:
    BoardGame() { LoadWholeDictionary(); }

    // The state knows that the game is over before the board has finished showing it, hence the
    // wait for an ending after the last turn. A test that plays several games must clear m_endings
    // first, or the wait ends at once on the old entry.
    void PlayToResults() {
        while (!GetState().GetIsGameEnding()) {
            PlayTurn();
            ExpectShowsTheGame();
        }
        WaitUntil([this] { return !m_endings.empty(); });
    }

    // As the server and the partner's device would pass it on.
    GameLoadingData GetSentTurn(int turnStartActionIndex) {
        // The copy is wound back to where the turn began, so that whoever opens it still has the
        // turn to watch. The live game is left as it is.
        GameLoadingData data{.m_state = CloneState(GetState()), .m_gameMetaData = m_game->GetGameData().m_gameMetaData};
        data.m_state->UnwindToActionIndex(turnStartActionIndex);
        // Taken from the live state, after the turn, because the copy has just been wound back to
        // before it.
        data.m_gameMetaData->m_activePlayerIndex = GetState().GetActivePlayerIndex();
        return data;
    }
};

TEST_F(BoardGame, ZenAndAdvancedEndOnAPileOfTheirWords) {
    Own(UpgradeType::SINGLEPLAYER_HAND_SIZE, 4);
    Own(UpgradeType::CASCADE_BONUS, 1);
    for (const GameMode gameMode : {GameMode::ZEN, GameMode::ADVANCED}) {
        // Both are reset for the second mode, so that it can't pass on the ending or the HUD
        // values of the first.
        m_endings.clear();
        m_hud = {};
        Start(GetGameData(gameMode));
        PlayToResults();
        EXPECT_THAT(m_endings, ElementsAre(GameEnding::RESULTS));
        EXPECT_GT(GetState().GetScore(), 0);
        EXPECT_NEAR(TextManager::Instance().GetMovedScore(), GetState().GetScore(), 0.5);
        float top = 0;
        for (const BookVisual* book : BookManager::Instance().GetBooks()) {
            // A book's position is its centre, so its lower edge must meet the summed heights of
            // those before it. With heights 2 and 3 the centres lie at 1 and 3.5.
            EXPECT_NEAR(book->GetNode().GetLocalPosition().y - book->GetSize().y / 2, top, 0.01f);
            top += book->GetSize().y;
        }
    }
}

TEST_F(BoardGame, ATapHurriesTheBooksUntilTheResults) {
    Start(GetGameData(GameMode::ZEN));
    while (!GetState().GetIsGameEnding())
        PlayTurn();
    // The tap is meant for the end sequence, so it waits until that is running. The same tap after
    // the results have come must leave time at its normal pace.
    WaitUntil([this] { return GetView().GetEndSequence().GetIsInEndSequence(); });
    Tap(*m_game);
    EXPECT_EQ(Time::GetScale(), 2.5f);
    WaitUntil([this] { return !m_endings.empty(); });
    Tap(*m_game);
    EXPECT_EQ(Time::GetScale(), 1);
}

TEST_F(BoardGame, AFinishedGameCanBeReplayedFromAnyPoint) {
    Start(GetGameData(GameMode::ZEN));
    PlayToResults();
    const auto highlight = CloneState(GetState());
    // The replay begins after the second action, and the last recorded action is dropped, so it
    // stops one short of the finished game.
    highlight->UnwindToActionIndex(2);
    highlight->m_gameActions.pop_back();
    bool hasEnded = false;
    GetView().GetRewinder().ResetToState(highlight, [&](bool) { hasEnded = true; });
    // The pile from the finished game must be gone at once, before any frame of the replay has
    // run.
    EXPECT_TRUE(GetBooks().empty());
    WaitUntil([&] { return hasEnded; });
    Settle();
    // Compares addresses: the game goes on with the very state it was handed, not with a copy of
    // it.
    EXPECT_EQ(&GetState(), highlight.get());
    ExpectShowsTheGame();
}

TEST_F(BoardGame, TwoPlayersTakeTurnsOnThreeRowsAndWatchEachOther) {
    GameLoadingData data = GetGameData(GameMode::COOPERATIVE_ZEN);
    // One pass is one turn on one player's device. What the turn sends is stored in data and opens
    // the next pass, and the loop ends when a game reports its ending.
    for (int turn = 0; m_endings.empty(); ++turn) {
        // Stops the test if turns stop being used up, which would otherwise loop for ever.
        ASSERT_LT(turn, 20);
        // Set before Start, so that the game opens for the player whose turn it is: even turns are
        // yours, odd ones the partner's.
        m_progress.m_profile.SetIdentity(turn % 2 == 0 ? "you" : "partner", "Someone");
        m_hud = {};
        Start(data);
        Settle();
        ExpectShowsTheGame();
        ASSERT_TRUE(GetView().GetCanSelectCards());

        int sentCount = 0;
        const Connection sending = m_game->m_turnReady.Connect([&](const auto&, int turnStartActionIndex) {
            data = GetSentTurn(turnStartActionIndex);
            ++sentCount;
        });
        PlayTurn();
        // PlayTurn may have sent the turn already, and sending it here as well would spoil the
        // count of 2 checked below.
        if (sentCount == 0)
            m_game->EndTurnAndSendState();
        const int turns = GetState().GetTurnsRemaining();
        // The first upload is made to fail. The player must be able to submit again, which sends
        // the turn a second time but takes no further turn from those remaining.
        if (turn == 0) {
            m_game->OnUploadComplete(false);
            EXPECT_TRUE(GetView().GetActionPlayer().GetIsInSubmitMode());
            m_game->EndTurnAndSendState();
            EXPECT_EQ(sentCount, 2);
            EXPECT_EQ(GetState().GetTurnsRemaining(), turns);
        }
        m_game->OnUploadComplete(true);
        if (turns == 0)
            WaitUntil([this] { return !m_endings.empty(); });
    }
    EXPECT_GT(GetState().GetScore(), 0);
    ExpectShowsTheGame();
}

TEST_F(BoardGame, AnAdventureLevelIsCompleteFromHalfItsStars) {
    for (const int stars : {1, 2}) {
        GameLoadingData data = GetGameData(GameMode::ADVENTURE_ZEN);
        // The test keeps a share of the level data, so it can read what the game wrote to it after
        // the turn.
        const auto level = data.m_adventureModeData = std::make_shared<AdventureModeData>();
        level->m_difficulty = 1;
        // Of 4 stars, 1 is a quarter and leaves the level open, while 2 is exactly half and
        // completes it. The endings are not cleared between passes, which is why two are expected.
        m_hud.m_stars.emplace().m_totalStars[StatType::SCORE] = 4;
        m_hud.m_stars->m_starsCollected[StatType::SCORE] = stars;
        Start(data);
        PlayTurn();
        EXPECT_EQ(level->m_complete, stars == 2);
    }
    EXPECT_THAT(m_endings, ElementsAre(GameEnding::ADVENTURE, GameEnding::ADVENTURE));
}

TEST_F(BoardGame, ADailyChallengeScoresEachChapterAfreshAndStaysOpenAtItsEnd) {
    const AutoGame daily(GameMode::DAILY_ZEN, 1);
    GameLoadingData data = GetGameData(GameMode::DAILY_ZEN);
    data.m_dailyChallengeInfo = daily.GetGameData().m_dailyChallengeInfo;
    Start(data);
    while (m_endings.empty()) {
        // Checked before every turn, so a score carried over from the chapter before would show
        // here.
        EXPECT_EQ(GetView().GetTally().GetDisplayedScore(), 0);
        PlayTurn();
    }
    EXPECT_THAT(m_endings, ElementsAre(GameEnding::DAILY_CHALLENGE));
    EXPECT_TRUE(GetView().GetCanSelectCards());
    EXPECT_EQ(m_hud.m_turns, 1);
    EXPECT_EQ(ReadCards(), GetState().GetLetterStates());
}

TEST_F(BoardGame, APuzzleTellsItsScriptAndWaitsForIt) {
    Start({.m_puzzleObjectRef = "Lesson"});
    std::vector<std::string> events;
    m_game->Listen(m_game->m_scriptEvent, [&](std::string_view name) { events.emplace_back(name); });
    m_game->LoadPuzzle({GameMode::PUZZLE_ZEN, "TCAXDOGS"}, std::array{CardGroupData{CardGroupType::CARD, 4}});
    Settle();
    // Set before the turn is submitted, so that the clearing is already held back when the match
    // is played.
    GetView().GetModeManager<PuzzleModeManager>()->SetIsDelayingClearing(true);
    Spell("CATX");
    SubmitTurn(GetView());
    // Far longer than a turn needs: the word still stands after it, so only the script's release
    // lets the cards clear.
    Wait(20);
    EXPECT_EQ(ReadCards(), "CATX/");
    GetView().GetModeManager<PuzzleModeManager>()->SetIsDelayingClearing(false);
    Settle();
    EXPECT_THAT(events,
                ElementsAre("OnMatchAnimStart", "OnClearingStart", "OnTurnCompleteAnimPlay", "OnPostTurnAnimComplete"));
    ExpectShowsTheGame();
}

// Whatever a restless player does, and whenever, the board at rest shows the game.
class RestlessPlayer : public BoardGame, public testing::WithParamInterface<int> {
protected:
    // The parameter picks the mode by its remainder, so runs 0 and 4 both play ZEN. The wallet is
    // filled before Start, since the game is to begin with that loadout.
    void StartSomeGame() {
        const GameMode gameMode = std::array{GameMode::ZEN, GameMode::ADVANCED, GameMode::COOPERATIVE_ZEN,
                                             GameMode::COOPERATIVE}[GetParam() % 4];
        const Loadout loadout = DrawLoadout(m_dice);
        m_progress.m_wallet.SetShopData(loadout.m_upgradeData);
        m_progress.m_wallet.SetCharacterInfoForMode(gameMode, loadout.m_characters);
        m_hud = {};
        Start(GetGameData(gameMode, m_dice.Next()));
    }

    Vec2 GetSomeSlot() {
        // The upper bound of Range is left out, so the size and the slot count can be passed as
        // they are.
        const int row = m_dice.Range(0, static_cast<int>(GetView().GetVisualizers().size()));
        return GetSlotOnScreen(GetView(), row, m_dice.Range(0, GetView().GetVisualizerByIndex(row)->GetSlotCount()));
    }

    // One roll out of 100 picks the action, and the width of a band is its chance: 45 in 100 for a
    // press or release, 2 for a hint, and the last 8 for bringing the board to rest.
    void Act() {
        const int roll = m_dice.Range(0, 100);
        const bool isIdle = !GetView().GetActionPlayer().GetIsAnimating() && !GetView().GetRewinder().GetIsUndoing();
        if (roll < 45) {
            // The button's present state decides between press and release, so the two alternate
            // whatever came in between.
            Point(Input::GetMouseButton(MouseButton::LEFT) ? PointerPhase::UP : PointerPhase::DOWN, GetSomeSlot());
        } else if (roll < 58) {
            Point(PointerPhase::MOVE, GetSomeSlot());
        } else if (roll < 64) {
            if (const auto move = WordSeeker::GetNextMove(GetState(), WordSeeker(1).ChooseLineup(GetState())))
                Carry(*move);
            Drop();
        } else if (roll < 70) {
            GetView().GetRewinder().CancelCurrentAction();
        } else if (roll < 75) {
            // A co-op turn is scored, but never sent.
            const bool wouldSend = GetView().GetIsPlayingOnline() && (GetView().GetActionPlayer().GetIsInSubmitMode() ||
                                                                      !GetView().GetHasCurrentMatches());
            if (isIdle && !wouldSend && !GetInput().GetHasCardSelected())
                SubmitTurn(GetView());
        } else if (roll < 78) {
            m_game->SkipAnimatedState();
        } else if (roll < 81) {
            m_game->TogglePause();
        } else if (roll < 85) {
            TimeManager::Instance().SetTimeScale(std::array{1.0f, 2.5f, 100.0f}[m_dice.Range(0, 3)], false);
        } else if (roll < 88) {
            m_engine.GetWorld().SetDisplay({{m_dice.Range(320, 1200), m_dice.Range(320, 1200)}});
        } else if (roll < 90) {
            GetView().DoShuffleAction();
        } else if (roll < 92) {
            HintManager::Instance().OnButtonPressed();
        } else {
            // The order matters: a held card or a pause would keep the board from settling, so
            // both go before the fast-forward. These rests give the test its moments to compare.
            Drop();
            m_game->SetIsPaused(false);
            m_game->FastForward(false, false);
            Settle();
        }
    }

    // Without shuffling the product is 0 and the seed is the bare parameter, so runs repeat
    // exactly. With shuffling and a random seed of 42, parameter 3 gives 42003.
    RandomSource m_dice{static_cast<uint64_t>(GetParam() + 1000 * testing::UnitTest::GetInstance()->random_seed() *
                                                               GTEST_FLAG_GET(shuffle))};
};

TEST_P(RestlessPlayer, NeverPartsTheBoardFromTheGame) {
    StartSomeGame();
    int checks = 0;
    for (int step = 0; step < 600 && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        if (GetView().GetIsEndingGame() && GetIsAtRest(GetView()))
            StartSomeGame();
        Act();
        for (int frame = m_dice.Range(0, 12); frame > 0; --frame)
            Step();
        // Only a board at rest, with no card in hand and no end sequence, has to match the state;
        // in between, the picture may lag behind.
        if (GetIsAtRest(GetView()) && !GetInput().GetHasCardSelected() &&
            !GetView().GetEndSequence().GetIsInEndSequence()) {
            ExpectShowsTheGame();
            EXPECT_TRUE(GetView().GetCanSelectCards() || m_hud.m_showsTurnOptions || GetView().GetIsEndingGame())
                << "the player has no way on";
            ++checks;
        }
    }
    // Guards the test itself: if the board hardly came to rest, the comparisons above would pass
    // by not being made.
    EXPECT_GT(checks, 50);
    // Lets background work finish before the fixture it may use is torn down.
    Workers::WaitUntilIdle();
}

// With --gtest_shuffle and --gtest_repeat, every round plays other games.
INSTANTIATE_TEST_SUITE_P(Board, RestlessPlayer, testing::Range(0, 8));

} // namespace
} // namespace glyph
