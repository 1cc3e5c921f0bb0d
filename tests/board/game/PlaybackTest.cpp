/*
 * Plays whole games on a simulated board and checks that what is drawn agrees with the rules'
 * state. A case starts a game from a row of letters, moves cards or plays an action, lets game
 * time pass, and then reads the shown cards, books, labels or HUD record. The state takes a move
 * at once while the animation catches up over the following frames, so the choice between waiting
 * a set time and settling decides which moment is checked. Singletons such as the book and hint
 * managers belong to the running game and are fetched after it starts. Two cases at the end call
 * plain functions and need no board.
 */
#include "BoardTest.h"
#include "board/cards/CardLabels.h"
#include "board/game/Rewinder.h"
#include "board/groups/CardGroupFace.h"
#include "board/groups/WordLines.h"
#include "board/hints/CardGroupSpeechBubble.h"
#include "board/hints/HintManager.h"
#include "board/looks/CameraController.h"
#include "board/looks/ColourCycle.h"
#include "board/score/HighScoreLine.h"
#include "board/score/ScoreVisual.h"
#include "board/score/TextManager.h"
#include "core/Workers.h"
#include "engine/animation/Animator.h"
#include "engine/render/Drawable.h"
#include "engine/render/Slab.h"
#include "engine/scene/Time.h"
#include "engine/text/Icon.h"
#include "rules/actions/ArrangeLettersAction.h"
#include "rules/actions/LetterActions.h"
#include "rules/actions/MatchAction.h"
#include "rules/actions/SpawnCardsAction.h"
#include "rules/actions/UpdateUpgradesAction.h"

#include <numeric>

namespace glyph {
namespace {

using testing::ElementsAre;

// Adds to the shared fixture a way to go on with a game that was written to disk earlier in the
// same case.
class BoardPlayback : public BoardTest {
protected:
    // Begins with the data of a new game and replaces the state with the saved one, so players and
    // settings are those of a fresh start. The game must have been saved before, which the callers
    // bring about by taking the focus from the world.
    GameLoadingData GetSavedGame(GameMode gameMode) {
        GameLoadingData data = GetGameData(gameMode);
        const GameFiles files = m_progress.GetGameFiles();
        data.m_state = files.LoadStateFromPath(files.GetFileName(nullptr, gameMode));
        data.m_fromFile = true;
        return data;
    }
};

// Spelled from that place of the first row on.
Match MakeWord(const char* word, int64_t score, int start = 0) {
    // One index for each letter, counting up from start: "CAT" with start 1 covers cards 1, 2 and
    // 3. Two matches of the same word and score can thus still differ by their cards.
    std::vector<int> indices(std::string_view(word).size());
    std::iota(indices.begin(), indices.end(), start);
    Match match({}, CardIndices(std::move(indices)), score, ScoreType::LETTERS, 0, 3);
    // The constructor is given indices and a score but no text, so the word is set afterwards.
    match.m_matchWord = word;
    return match;
}

// Collects the text of the labels under a node as plain text, which lets a case look for a string
// without knowing which label holds it.
std::vector<std::string> GetTexts(const Node& root) {
    std::vector<std::string> texts;
    for (const Label* label : root.GetComponentsInChildren<Label>())
        texts.push_back(label->GetPlainText());
    return texts;
}

TEST_F(BoardPlayback, MovesThatLeadBackAreDroppedFromTheLog) {
    Start(GameMode::ZEN, "XQZJ");
    Submit();
    // A copy, not a reference: the drags below change the live log, and it has to be compared with
    // how it was before them.
    const auto log = GetState().m_gameActions;
    // The first drag takes the front card to place 2 and the second brings it back, so the pair
    // has no effect and must leave no entry behind.
    Drag(0, 2);
    Drag(2, 0);
    EXPECT_EQ(GetState().m_gameActions, log);
    ExpectShowsTheGame();
}

TEST_F(BoardPlayback, ACollapseTakesBackTheScoreBooksAndWordsOfTheMatchesItDrops) {
    Start(GameMode::ADVANCED, "TCAX");
    // T moves behind A, which turns TCAX into CATX and spells CAT without a submit. Dragging it
    // back undoes the spelling, so the score has to return to 0 and the book has to go.
    Drag(0, 2);
    EXPECT_THAT(GetBooks(), ElementsAre("CAT"));
    GetView().SetInputEnabled(true);
    Drag(2, 0);
    EXPECT_EQ(GetState().GetScore(), 0);
    ExpectShowsTheGame();
    // The log names the action that the game went back to by its whole record.
    EXPECT_THAT(m_log.Get(LogLevel::INFO), testing::Contains(testing::ContainsRegex(
                                               R"(Collapsing to: \{"\$type":"\w+ActionData",.*\}, index: 1$)")));
}

// A floating score rises from five units above the middle of the match.
// Over the middle of its match, and at its row's size however far the row is zoomed out to fit its cards.
TEST_F(BoardPlayback, AScoreRisesFromAboveTheMiddleOfItsMatch) {
    // Four cards fit at full size, while fourteen force the row to zoom out. The scale check
    // further down makes sure that both cases really occur.
    for (const char* letters : {"TCAX", "TCAXQZJXQZJXQZ"}) {
        Start(GameMode::ADVANCED, letters);
        CardGroupVisualizer& row = GetView().GetBoardGroup();
        // Read before the move, as the expected height is measured from where the row stood at the
        // start.
        const float rowY = row.GetNode().GetWorldPosition().y;
        Carry({0, 2, 0, 0});
        Drop();
        // The score appears some time into the playing, so its node can be looked up only once it
        // exists. It is then measured in its first moments, before it has risen.
        WaitUntil([this] { return GetView().GetNode().GetComponentInChildren<ScoreVisual>() != nullptr; });
        const Node& text = GetView().GetNode().GetComponentInChildren<ScoreVisual>()->GetNode();
        EXPECT_NEAR(text.GetWorldPosition().y, rowY + 5, 0.001f) << letters;
        // CAT lies in slots 0 to 2, so its middle is the mean of those two slots' positions.
        EXPECT_NEAR(text.GetWorldPosition().x, (row.GetSlotWorldPosition(0).x + row.GetSlotWorldPosition(2).x) / 2,
                    0.001f)
            << letters;
        EXPECT_NEAR(text.GetWorldTransform().GetScale().x, row.GetNode().GetScale().x, 0.001f) << letters;
        EXPECT_EQ(row.GetNode().GetScale().x<0.99f, std::string_view(letters).size()> 9) << letters;
        Settle();
    }
}

TEST_F(BoardPlayback, AnUndoAtAnyMomentOfACascadeRestoresTheBoardAndItsColours) {
    Own(UpgradeType::CASCADE_BONUS, 1);
    Start(GameMode::ADVANCED, "DTCAOG");
    const int colour = ColourCycle::GetCount();
    // Tries about twenty moments, 0.45 seconds apart, so that the undo falls into different stages
    // of both matches and of the fall between them.
    for (float seconds = 0; seconds < 9; seconds += 0.45f) {
        SCOPED_TRACE(seconds);
        // T goes from place 1 to 3, giving DCATOG. CAT leaves, D, O and G close up, and DOG
        // follows as the second word.
        Carry({1, 3, 0, 0});
        Drop();
        // Checked before any time passes: the state has worked out the whole cascade already, and
        // only its showing is still to come.
        EXPECT_EQ(GetState().GetSpelledWords().size(), 2);
        Wait(seconds);
        GetView().GetRewinder().CancelCurrentAction();
        Settle();
        EXPECT_EQ(ReadCards(), "DTCAOG/");
        // Playing a cascade may change the colour count, the speed and the cards' tints. Each has
        // to be back where it was, or the next round would start from leftovers.
        EXPECT_EQ(ColourCycle::GetCount(), colour);
        EXPECT_EQ(Time::GetScale(), 1);
        for (const CardVisual* card : GetView().GetBoardGroup().GetCardVisuals())
            EXPECT_TRUE(card->GetColours().GetIsDefault());
        ExpectShowsTheGame();
    }
}

// Out of a replay, skipping stops at no match: the player would be left with a turn that nothing offers to submit.
TEST_F(BoardPlayback, SkippingYourOwnMovesStillOffersTheTurn) {
    Start(GameMode::ADVANCED, "TCXA");
    // TCXA is more than one card move away from CAT: T has to go behind A, and X has to leave the
    // gap between C and A. The action does it in one go.
    GetView().Play(SpellWordActionData(false, "CAT").CreateAction());
    // Skips before a single frame has run, so the whole playing is still outstanding.
    m_game->SkipAnimatedState();
    Settle();
    ExpectShowsTheGame();
    EXPECT_TRUE(m_hud.m_showsTurnOptions);
}

TEST_F(BoardPlayback, SkippingLandsOnTheNextTurn) {
    Start(GameMode::ZEN, "CATX");
    SubmitTurn(GetView());
    // Half a second in, the turn is still being played, so the skip has something to cut short.
    Wait(0.5f);
    m_game->SkipAnimatedState();
    // A fixed wait rather than settling: the new turn has to be playable within this time, not
    // just at some point.
    Wait(1.2f);
    EXPECT_TRUE(GetView().GetCanSelectCards());
    EXPECT_EQ(m_hud.m_turns, 2);
    ExpectShowsTheGame();
}

// A word's line reaches a card's half width beyond the middles of its end cards, at whatever size the row is drawn.
TEST_F(BoardPlayback, AWordLineEndsAtItsCardsOuterEdges) {
    for (const char* letters : {"CATX", "CATXQZJXQZJXQ"}) {
        Start(GameMode::ZEN, letters);
        const CardGroupVisualizer& row = GetView().GetBoardGroup();
        const auto& lines = row.GetWordLines().GetLines();
        ASSERT_EQ(lines.size(), 1) << letters;
        // The line is unbroken here, so its first piece spans the whole word and its bounds are
        // those of the line.
        const Rect piece = lines[0]->GetNode().Find("Pieces")->GetChildren()[0]->GetWorldBounds();
        const float scale = row.GetNode().GetScale().x;
        // A card is two units wide in the row's own measure, so half of it in the world equals the
        // row's scale: 1 at full size, 0.7 in a row drawn at 0.7.
        EXPECT_NEAR(piece.m_min.x, row.GetSlotWorldPosition(0).x - scale, 0.001f) << letters;
        EXPECT_NEAR(piece.GetMax().x, row.GetSlotWorldPosition(2).x + scale, 0.001f) << letters;
    }
}

TEST_F(BoardPlayback, ALineSplitsInTwoWhenItsCardsPartWhileItsMatchPlays) {
    Start(GameMode::ZEN, "CATX");
    CardGroupVisualizer& row = GetView().GetBoardGroup();
    SubmitTurn(GetView());
    // The line has to be split during the match itself, so the case waits for that action and not
    // for a length of time.
    WaitUntil([&] {
        const BaseAction* action = GetView().GetActionPlayer().GetCurrentAction();
        return action && action->Is<MatchAction>();
    });
    // Refers to the live list, so the same name shows one line now and two after the step.
    const auto& lines = row.GetWordLines().GetLines();
    ASSERT_EQ(lines.size(), 1);
    // X moves from place 3 to 1, making C X A T. The line over CAT breaks into one over C and one
    // over A and T.
    row.TakeCard(*row.GetCardVisual(3), 1);
    Step();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]->GetCards().size(), 1);
    EXPECT_EQ(lines[1]->GetCards().size(), 2);
    // Compares the first piece of each part: both belong to the same match and have to keep its
    // colour.
    const auto getColour = [](const WordLine& line) {
        return line.GetNode().Find("Pieces")->GetChildren()[0]->Require<Slab>().GetColour();
    };
    EXPECT_EQ(getColour(*lines[0]), getColour(*lines[1]));
}

TEST_F(BoardPlayback, SwappedShuffledAndRedealtLettersAreShown) {
    Start(GameMode::ZEN, "CAXQZJ");
    // Card 2 is the X of CAXQZJ, and as a T it completes CATQZJ. The word line has to appear
    // although no card was moved.
    GetView().Play(SwapCardLetterActionData(*GetState().GetBoardGroup().GetCard(2), "T", 1, 0).CreateAction());
    Settle();
    EXPECT_EQ(ReadCards(), "CATQZJ/");
    EXPECT_EQ(GetView().GetBoardGroup().GetWordLines().GetLines().size(), 1);
    GetView().DoShuffleAction();
    Settle();
    // Asks for an order other than the one before, so a shuffle that changes nothing counts as a
    // failure.
    EXPECT_NE(ReadCards(), "CATQZJ/");
    ExpectShowsTheGame();
    GetView().ResetCards();
    Settle();
    ExpectShowsTheGame();
}

TEST_F(BoardPlayback, SpeedsMultiplyAndThePreferredOneIsKeptWithinBounds) {
    Start(GameMode::ZEN, "CATX");
    // Each call multiplies the speed by 2.5, so two give 2.5 * 2.5 = 6.25.
    m_game->FastForward(false, true);
    m_game->FastForward(false, true);
    EXPECT_EQ(Time::GetScale(), 6.25f);
    SubmitTurn(GetView());
    Wait(0.1f);
    // The submitted turn plays at the preferred speed, which is capped: 5 and not the 6.25 reached
    // above.
    EXPECT_EQ(Time::GetScale(), 5);
    m_game->SetIsPaused(true);
    // Ten seconds would be ample to finish the turn, so an animation that is still going shows
    // that the pause holds it.
    Wait(10);
    EXPECT_TRUE(GetView().GetActionPlayer().GetIsAnimating());
    m_game->FastForward(false, false);
    // Speeding up out of the pause begins again from normal speed: 2.5, not 5 * 2.5. The turn then
    // plays to its end, after which the speed is back at 1.
    EXPECT_EQ(Time::GetScale(), 2.5f);
    Settle();
    EXPECT_EQ(Time::GetScale(), 1);
}

// Of two books of the same word and score, the undone match takes its own. A book stands over the board until its
// turn is over.
TEST_F(BoardPlayback, AnUndoneMatchTakesItsOwnBookAway) {
    Start(GameMode::ZEN, "XQZJ");
    BookManager& books = BookManager::Instance();
    // Same word, same score, but cards 0 to 2 for one and 1 to 3 for the other. The last argument
    // is the colour index, by which the books are told apart below.
    for (const int start : {0, 1})
        books.AddBook(MakeWord("CAT", 10, start), {0, 0}, start);
    books.AddBook(MakeWord("DOG", 10), {0, 0}, 2);
    // A book takes about two seconds to reach the pile, so after three they are at rest.
    Wait(3);
    const auto getColours = [&books] {
        std::vector<int> colours;
        for (const BookVisual* book : books.GetBooks())
            colours.push_back(book->GetColourIndex());
        return colours;
    };
    const auto getOrder = [&books] { return books.GetBooks().front()->GetNode().Require<SortingGroup>().GetOrder(); };
    const CardVisual& card = *GetView().FindVisual(*GetView().GetBoardGroup().GetCurrentCards().front());
    const int cardOrder = card.GetNode().Find("Pose")->Require<SortingGroup>().GetOrder();
    EXPECT_GT(getOrder(), cardOrder);
    // No book was made from cards 2 to 4, so nothing may be removed even though word and score
    // fit. The next call names cards 0 to 2 and takes just the book with colour 0.
    books.RemoveBook(MakeWord("CAT", 10, 2));
    EXPECT_THAT(getColours(), ElementsAre(0, 1, 2));
    books.RemoveBook(MakeWord("CAT", 10, 0));
    EXPECT_THAT(getColours(), ElementsAre(1, 2));
    // Until now the books are sorted above the cards. Fading them out at the end of the turn puts
    // them behind.
    books.FadeOutBooks();
    EXPECT_LT(getOrder(), cardOrder);
}

// A book is two units wide a letter and a unit thick for every five points. The pile fits the height above the HUD.
TEST_F(BoardPlayback, BooksStackByScoreAndAreSqueezedToFitTheView) {
    Start(GameMode::ZEN, "XQZJ");
    BookManager& books = BookManager::Instance();
    // Added out of order on purpose of the check below: the pile sorts by score with the lowest at
    // the bottom, and the equal MID and TIE keep the order in which they came.
    for (const auto& [word, score] : {std::pair("TOP", 40), {"LOW", 10}, {"MID", 25}, {"TIE", 25}})
        books.AddBook(MakeWord(word, score), {0, 0}, 0);
    EXPECT_THAT(GetBooks(), ElementsAre("LOW", "MID", "TIE", "TOP"));
    Wait(3);
    std::vector<Vec2> sizes;
    std::vector<float> middles;
    for (const BookVisual* book : books.GetBooks()) {
        sizes.push_back(book->GetNode().GetSize());
        middles.push_back(book->GetNode().GetLocalPosition().y);
    }
    // Three letters give a width of 6, and scores of 10, 25, 25 and 40 give heights of 2, 5, 5 and
    // 8. The middles follow from stacking: 2 / 2 = 1, 2 + 2.5 = 4.5, 7 + 2.5 = 9.5 and 12 + 4 =
    // 16, with the top at 20.
    EXPECT_THAT(sizes, ElementsAre(Vec2(6, 2), Vec2(6, 5), Vec2(6, 5), Vec2(6, 8)));
    EXPECT_THAT(middles, ElementsAre(1, 4.5f, 9.5f, 16));

    // Height of the topmost book's upper edge over the foot of the pile, read anew at each call
    // because the list and the sizes change.
    const auto getTop = [&books] {
        return books.GetBooks().back()->GetNode().GetWorldBounds().GetMax().y -
               books.GetNode().Find("Pile")->GetWorldPosition().y;
    };
    // A new book shows at its whole size where it was spelled, and only then takes its share of the pile: twice the
    // height that there is halves every book.
    const float free = books.GetMaxHeight();
    // The pile is 20 high, so a book of 2 * free - 20 brings the total to 2 * free. The cast to
    // whole points can lose up to a fifth of a unit in height, hence the tolerance of 0.2.
    books.AddBook(MakeWord("HUGE", static_cast<int64_t>(5 * (2 * free - 20))), {0, 0}, 0);
    Step();
    const BookVisual& huge = *books.GetBooks().back();
    EXPECT_NEAR(huge.GetNode().GetSize().y, 2 * free - 20, 0.2f);
    Wait(3);
    EXPECT_NEAR(getTop(), free, 0.1f);
    // Halved like the rest: LOW goes from 2 to 1 and TOP, at index 3, from 8 to 4.
    EXPECT_NEAR(books.GetBooks().front()->GetNode().GetSize().y, 1, 0.01f);
    EXPECT_NEAR(books.GetBooks()[3]->GetNode().GetSize().y, 4, 0.01f);

    // The others keep their squeezed size for a second before they grow back.
    books.RemoveBook(MakeWord("HUGE", static_cast<int64_t>(5 * (2 * free - 20))));
    Wait(0.9f);
    EXPECT_LT(getTop(), 19.75f);
    Wait(2);
    EXPECT_NEAR(getTop(), 20, 0.01f);
}

// The colours of a rebuilt pile go up it in the order of the cycle.
TEST_F(BoardPlayback, ARebuiltPileIsColouredFromTheBottomUp) {
    Start(GameMode::ZEN, "XQZJ");
    BookManager& books = BookManager::Instance();
    // Colour 7 lies outside what the rebuilt pile uses, so a colour carried over from the old book
    // would show up.
    books.AddBook(MakeWord("KEPT", 10), {0, 0}, 7);
    // Passed in neither rising nor falling order. The pile sorts them to 6, 10 and 30 points and
    // then numbers the colours from the bottom, whatever the order of the list.
    books.Initialize(std::vector{MakeWord("BEST", 30), MakeWord("KEPT", 10), MakeWord("NEW", 6)});
    std::vector<int> colours;
    for (const BookVisual* book : books.GetBooks())
        colours.push_back(book->GetColourIndex());
    EXPECT_THAT(GetBooks(), ElementsAre("NEW", "KEPT", "BEST"));
    EXPECT_THAT(colours, ElementsAre(0, 1, 2));
}

// A new book drops into its slot for a second, and only then slides across onto the pile for a second, in a co-op game
// as in any other.
TEST_F(BoardPlayback, ANewBookDropsIntoItsSlotAndThenSlidesOntoThePile) {
    for (const GameMode mode : {GameMode::ZEN, GameMode::COOPERATIVE_ZEN}) {
        Start(mode, "XQZJ");
        BookManager::Instance().AddBook(MakeWord("CAT", 10), {0, 0}, 0);
        const Node& book = BookManager::Instance().GetBooks().front()->GetNode();
        // Taken before any frame has run, so this is where the book was spelled.
        const Vec2 start = book.GetLocalPosition();
        Wait(0.5f);
        const Vec2 dropping = book.GetLocalPosition();
        EXPECT_NEAR(dropping.x, start.x, 0.001f) << static_cast<int>(mode);
        EXPECT_GT(std::abs(dropping.y - start.y), 0.1f) << static_cast<int>(mode);
        // Now 0.95 seconds in, just short of the end of the drop: the book must not have moved
        // sideways yet.
        Wait(0.45f);
        EXPECT_NEAR(book.GetLocalPosition().x, start.x, 0.001f) << static_cast<int>(mode);
        // At 2.15 seconds both the drop and the slide are over. The further second below shows
        // that the book then stays put.
        Wait(1.2f);
        const Vec2 rest = book.GetLocalPosition();
        EXPECT_GT(std::abs(rest.x - start.x), 1) << static_cast<int>(mode);
        Wait(1);
        EXPECT_NEAR(book.GetLocalPosition().x, rest.x, 0.001f) << static_cast<int>(mode);
        EXPECT_NEAR(book.GetLocalPosition().y, rest.y, 0.001f) << static_cast<int>(mode);
    }
}

TEST_F(BoardPlayback, ARebuiltPileIsHalfFadedAsAWholeAndACoopPileStandsMirroredAtTheRight) {
    Start(GameMode::ZEN, "XQZJ");
    BookManager& books = BookManager::Instance();
    books.AddBook(MakeWord("KEPT", 10), {0, 0}, 0);
    Wait(3);
    const std::vector<Match> words{MakeWord("NEW", 6), MakeWord("KEPT", 10)};
    // KEPT already stands in the pile and NEW does not, yet after the rebuild both have to be
    // there in the same half-faded look.
    books.Initialize(words);
    Wait(1);
    EXPECT_THAT(GetBooks(), ElementsAre("NEW", "KEPT"));
    // Each book rests with its middle within a unit of the screen's edge, and stands out of it by half its length.
    const float edge = GameStateManager::Instance().GetCameraController().GetCameraWidth();
    for (const BookVisual* book : books.GetBooks()) {
        EXPECT_FALSE(book->GetNode().Require<Animator>().GetBool("Opaque")) << book->GetWord().m_text;
        // The pile stands at the left here, at negative x. The tolerance is the one unit by which
        // a book may be off, plus a little for rounding.
        EXPECT_NEAR(book->GetNode().GetWorldBounds().GetCentre().x, -edge, 1.001f);
        EXPECT_GT(book->GetNode().Find("Image")->GetScale().x, 0);
    }

    // A new game brings a new pile.
    Start(GameMode::COOPERATIVE_ZEN, "CAT");
    // Fetched again because the reference above belongs to the pile of the game before.
    BookManager::Instance().AddBook(MakeWord("CAT", 10), {0, 0}, 0);
    Wait(3);
    const BookVisual& book = *BookManager::Instance().GetBooks().front();
    // A negative scale mirrors the picture, while the bounds still have to report a positive
    // width: three letters, 6 units.
    EXPECT_LT(book.GetNode().Find("Image")->GetScale().x, 0);
    EXPECT_NEAR(book.GetNode().GetWorldBounds().GetCentre().x, edge, 1.001f);
    EXPECT_EQ(book.GetNode().GetWorldBounds().m_size.x, 6);
}

// The co-op board is dealt nothing, and goes on showing the cards that its players have laid on it.
TEST_F(BoardPlayback, ADealIntoTheCoopBoardLeavesItsCardsShown) {
    Start(GameMode::COOPERATIVE_ZEN, "XQZJ");
    // Asks for three cards to be dealt into the board itself. Neither the word in the state nor
    // the cards on show may change.
    GetView().Play(GetSpawnCardsAction(GetState().GetWordState(), 3, GetState().GetBoardGroup()));
    Settle();
    EXPECT_EQ(GetState().GetBoardGroup().GetWord(), "XQZJ");
    ExpectShowsTheGame();
    // Moving a card afterwards shows that the cards are not just drawn but still answer to the
    // finger: X goes from place 0 to 2.
    Drag(0, 2);
    EXPECT_EQ(GetState().GetBoardGroup().GetWord(), "QZXJ");
    ExpectShowsTheGame();
}

// The next turn is announced with the end-turn animation, which takes the hint down, unless a co-op player is given
// their own turn.
TEST_F(BoardPlayback, AnnouncingYourOwnCoopTurnKeepsTheHint) {
    for (const auto& [gameMode, isKept] :
         {std::pair(GameMode::ZEN, false), std::pair(GameMode::COOPERATIVE_ZEN, true)}) {
        Start(gameMode, "TCAX");
        // Without an animated turn there would be nothing to take the hint down, and the
        // comparison would prove nothing.
        ASSERT_TRUE(GetView().GetIsYourTurnAnimated());
        GetView().SetIsHintActive(true);
        GetView().GetTurnDisplay().AnnounceTurnAfter(0.1f);
        // Longer than the delay of 0.1 seconds, so the announcement has been made by the time the
        // hint is checked.
        Wait(0.5f);
        EXPECT_EQ(GetView().GetIsHintActive(), isKept) << ToString(gameMode);
    }
}

TEST_F(BoardPlayback, AFullHintIsPaidForOnceAndSurvivesAFailedSearch) {
    m_expectedError = "search for possible words failed";
    Own(UpgradeType::BEST_WORD_HINT, 1);
    Start(GameMode::ZEN, "TCAX");
    HintManager& hints = HintManager::Instance();
    // Puts in a search that throws on the worker and keeps the real one for later. The error has
    // to come back through the task's result and be logged, not end the game.
    const auto search = std::exchange(hints.m_searchWords, [](const State&) {
        return Workers::Run([]() -> std::vector<Word> { throw std::runtime_error("no memory"); });
    });
    hints.OnButtonPressed();
    Wait(0.5f);
    const CardGroupSpeechBubble& bubble = GetView().GetBoardGroup().GetSpeechBubble();
    // The letters of TCAX spell both CAT and ACT, and either may be offered.
    EXPECT_THAT(bubble.GetText(), testing::ContainsRegex("You can spell <style=HL>(CAT|ACT)</style>"));
    Tap(bubble.GetHintButton());
    // The search runs on another thread. Waiting for it first and passing some game time
    // afterwards lets the main thread pick up the result.
    Workers::WaitUntilIdle();
    Wait(0.1f);
    // The one hint owned is spent even though the search failed, and no words are listed.
    EXPECT_EQ(GetView().GetHintsRemaining(), 0);
    EXPECT_TRUE(m_hud.m_potentialWords.empty());

    hints.m_searchWords = search;
    // With a working search the same turn gets its two words, although no hint is left: the turn
    // has been paid for.
    hints.OnButtonPressed();
    Workers::WaitUntilIdle();
    Step();
    EXPECT_EQ(m_hud.m_potentialWords.size(), 2);

    // A new turn needs a new payment. With no hints left the tap falls back on an advert, which is
    // not to be had here.
    Submit();
    Lay(0, "TCAX");
    hints.OnButtonPressed();
    Wait(0.5f);
    Tap(bubble.GetHintButton());
    EXPECT_EQ(hints.GetDisplayState(), SpeechDisplayState::AD_FAILED);
}

// An advert that is showing already, for whatever it was asked, is left to end; the bubble still offers the hint.
TEST_F(BoardPlayback, AFullHintAskedForWhileAnAdvertShowsChangesNothing) {
    Start(GameMode::ZEN, "TCAX");
    // With a hint in hand the tap would spend it and never ask for an advert.
    ASSERT_EQ(GetView().GetHintsRemaining(), 0);
    const CardGroupSpeechBubble& bubble = GetView().GetBoardGroup().GetSpeechBubble();
    for (const auto& [showsAdvert, shown] :
         {std::pair(true, SpeechDisplayState::HINT_BASIC), std::pair(false, SpeechDisplayState::AD_FAILED)}) {
        m_hud.m_showsAdvert = showsAdvert;
        HintManager::Instance().OnButtonPressed();
        Wait(0.5f);
        Tap(bubble.GetHintButton());
        EXPECT_EQ(HintManager::Instance().GetDisplayState(), shown) << showsAdvert;
        // Pressing again puts the bubble away, so the next round opens it afresh.
        HintManager::Instance().OnButtonPressed();
        Wait(0.5f);
    }
}

TEST_F(BoardPlayback, TheBubbleOffersNoFullHintWhileOneIsPlaying) {
    // Owning a hint rules out an empty supply as the reason for the hidden button.
    Own(UpgradeType::BEST_WORD_HINT, 1);
    Start(GameMode::ZEN, "TCAX");
    CardGroupSpeechBubble& bubble = GetView().GetBoardGroup().GetSpeechBubble();
    GetView().GetBoardGroup().SetSpeechText(SpeechDisplayState::GROUP_INFO, "Spell on me");
    for (const bool isHintActive : {false, true}) {
        // Has to come before the display state is set, as the button is judged after that call.
        GetView().SetIsHintActive(isHintActive);
        bubble.SetDisplayState(SpeechDisplayState::GROUP_INFO, [](bool) {});
        EXPECT_EQ(bubble.GetHintButton().GetNode().GetIsActive(), !isHintActive);
    }
}

TEST_F(BoardPlayback, AGameThatCannotBeLoadedSaysSoAndLeavesNothingBehind) {
    m_expectedError = "Failed to load game: |LoadState failed";
    GameLoadingData damaged = GetGameData(GameMode::ZEN);
    // An empty state makes the first start fail while loading. The second start has good data and
    // fails in the HUD instead, so both routes have to end in the same kind of message.
    damaged.m_state = std::make_shared<State>();
    Start(damaged);
    m_hud.m_failsToLoad = true;
    Start(GetGameData(GameMode::ZEN));
    EXPECT_THAT(m_failures,
                ElementsAre(testing::StartsWith("Failed to load game: "), "Failed to load game: no such piece"));
    // No half-built game may remain after either failure.
    EXPECT_FALSE(m_game->GetCurrentAnimatedState());
}

TEST_F(BoardPlayback, AGameSavedOnLosingFocusResumesWithItsBooksAndNewUpgrades) {
    Start(GameMode::ZEN, "CATX");
    Submit();
    const std::string letters = GetShownBoard();
    m_engine.GetWorld().SetFocused(false);

    // Bought after the save was written, so the resumed game has to add them itself: one more card
    // goes behind the old letters, which makes five.
    Own(UpgradeType::SINGLEPLAYER_HAND_SIZE, 1);
    Own(UpgradeType::TURN_COUNT_SINGLEPLAYER, 1);
    // Clears what the HUD recorded of the first game, so that the checks see only the resumed one.
    m_hud = {};
    Start(GetSavedGame(GameMode::ZEN));
    Settle();
    EXPECT_THAT(GetShownBoard(), testing::AllOf(testing::StartsWith(letters), testing::SizeIs(5)));
    EXPECT_THAT(GetBooks(), ElementsAre("CAT"));
    EXPECT_TRUE(GetView().GetCanSelectCards());
    // Resuming is not counted as another game played.
    EXPECT_EQ(m_progress.m_save.GetInt("SingleplayerGamesCount"), 1);
    ExpectShowsTheGame();
}

TEST_F(BoardPlayback, AResumedGameKeepsItsCardsFromTheFingerUntilItsGreetingIsDismissed) {
    Start(GameMode::ZEN, "XQZJ");
    m_engine.GetWorld().SetFocused(false);
    m_hud = {};
    m_hud.m_holdsGreeting = true;
    Start(GetSavedGame(GameMode::ZEN));
    Settle();
    EXPECT_FALSE(GetView().GetCanSelectCards());
    const int board = GetState().GetBoardGroupIndex();
    // Tries to pick up a card while the greeting is open. Nothing may be held, and the drop below
    // ends the gesture so that the later drag starts cleanly.
    Carry({0, 2, board, board});
    EXPECT_FALSE(GetInput().GetHasCardSelected());
    Drop();

    // Replaying the last turn dismisses the greeting, and the cards can be picked up once that
    // playing is over.
    GetView().GetRewinder().PlayLastTurn();
    WaitUntil([this] { return GetView().GetCanSelectCards(); });
    const std::string letters = GetShownBoard();
    Drag(0, 3);
    // Taking the first of four cards to place 3 puts it last: XQZJ becomes QZJX.
    EXPECT_EQ(GetShownBoard(), letters.substr(1) + letters[0]);
    ExpectShowsTheGame();
}

// What was waiting for the skipped playing to end finds the new turn ready, with the upgrades bought meanwhile.
TEST_F(BoardPlayback, ASkipToTheNextTurnTakesUpNewUpgradesBeforeWhatWaitedForIt) {
    Start(GameMode::ZEN, "CATX");
    // Submits on the state alone, so the turn is done by the rules while nothing of it has been
    // shown yet.
    GetState().DoSubmitTurnAction();
    const auto getUpgrades = [this] {
        return std::ranges::count_if(GetState().m_gameActions,
                                     [](const ActionPtr& action) { return action->Is<UpdateUpgradesAction>(); });
    };
    const auto upgrades = getUpgrades();
    // Stays empty if the callback is never called, which a plain number could not tell from a
    // count.
    std::optional<std::ptrdiff_t> seen;
    GetView().GetActionPlayer().AnimateGameActions(false, [&](bool) { seen = getUpgrades(); });
    Step();
    // Bought while the turn is playing. The skip has to log the upgrade before it calls what was
    // waiting, so the callback counts one more than before.
    Own(UpgradeType::TURN_COUNT_SINGLEPLAYER, 1);
    GetView().GetRewinder().SkipForward();
    Settle();
    EXPECT_EQ(seen, std::optional(upgrades + 1));
    ExpectShowsTheGame();
}

TEST_F(BoardPlayback, ATurnExpiresOnce) {
    GameLoadingData data = GetGameData(GameMode::COOPERATIVE_ZEN);
    // Set by the fixture's clock, which is moved by hand and apart from the animation time that
    // Wait lets pass.
    data.m_expiryTime = m_clock.m_now + std::chrono::minutes(30);
    Start(data);
    EXPECT_TRUE(m_failures.empty());
    m_clock.Advance(std::chrono::minutes(31));
    // Many frames run past the expiry, and a single entry in the list shows that it is reported
    // once and not on each of them.
    Wait(1);
    EXPECT_THAT(m_failures, ElementsAre(testing::HasSubstr("has expired")));
}

TEST_F(BoardPlayback, OtherPlayersNamesAreShownAsWrittenAndTheirUnknownLooksAsTheDefault) {
    GameLoadingData data = GetGameData(GameMode::COOPERATIVE_ZEN);
    PlayerEntry& partner = *data.m_gameMetaData->m_players[1];
    // Names are typed by players, so markup in them has to appear as characters and must not style
    // the label. The rival's name below checks the same for high score lines.
    partner.m_displayName = "<size=99>Bo";
    // A value outside the known skins, as a partner's data may hold. The game has to start and
    // show the card all the same.
    partner.m_cosmetics.m_cardSkin = static_cast<CardSkin>(77);
    Start(data);
    m_game->m_getOtherHighScores = [] {
        return std::vector{PlayerHighscoreData{"", "<u>Al", GameMode::COOPERATIVE, 1200}};
    };
    HighScoreLine::CreateAll(GetView());
    EXPECT_THAT(GetTexts(GetView().GetNode()), testing::IsSupersetOf({"<size=99>Bo", "<u>Al's High Score: 1,200"}));
    ExpectShowsTheGame();
}

TEST_F(BoardPlayback, AnEmptySeatsPlateShowsNoMode) {
    GameLoadingData data = GetGameData(GameMode::COOPERATIVE_ZEN);
    // Leaves the game with one player, so the other seat has a plate but nobody to ask for a mode.
    data.m_gameMetaData->m_players.pop_back();
    Start(data);
    Wait(0.1f);
    const int partner = 1 - GetState().GetYourPlayerIndex();
    ASSERT_EQ(GetState().GetPlayer(partner), nullptr);
    for (int seat = 0; seat < 2; ++seat) {
        const Node& plate = *GetView().GetVisualizerByIndex(seat)->GetNode().Find("PlayerNamePlate");
        EXPECT_EQ(plate.Find("Disc")->GetIsActive(), seat != partner) << seat;
    }
}

// A partner's plate shows the Zen icon for a Zen-rule mode and the Advanced icon for any other, undecided as well.
TEST_F(BoardPlayback, APartnersPlateShowsTheirModesIcon) {
    for (const auto& [mode, icon] :
         {std::pair(GameMode::ZEN, "spa"), {GameMode::ADVANCED, "flash_on"}, {GameMode::UNDECIDED, "flash_on"}}) {
        GameLoadingData data = GetGameData(GameMode::COOPERATIVE_ZEN);
        Start(data);
        const int partner = 1 - GetState().GetYourPlayerIndex();
        // Changed in the running game, so the plate has to follow the state and not just read it
        // at the start.
        GetState().GetPlayer(partner)->m_gameMode = mode;
        Wait(0.1f);
        const Node& plate = *GetView().GetVisualizerByIndex(partner)->GetNode().Find("PlayerNamePlate");
        EXPECT_EQ(plate.Find("Disc")->GetComponentInChildren<Icon>()->GetIcon(), icon) << static_cast<int>(mode);
    }
}

TEST_F(BoardPlayback, AHighScoreLineGivesWayWhereItsTextWouldMeetTheScores) {
    Start(GameMode::ZEN, "XQZJ");
    m_game->m_getOtherHighScores = [] {
        std::vector<PlayerHighscoreData> rivals;
        // Eight rivals, from 5 to 40 points, so that some lines stay below the scores and others
        // reach them.
        for (int64_t score = 5; score <= 40; score += 5)
            rivals.push_back({"", fmt::format("R{}", score), GameMode::ZEN, score});
        return rivals;
    };
    HighScoreLine::CreateAll(GetView());
    Wait(1);
    const float tickerBottom = TextManager::Instance().GetTickerBottom();
    int meeting = 0;
    for (const HighScoreLine* line : GetView().GetNode().GetComponentsInChildren<HighScoreLine>()) {
        const float textTop = line->GetNode().GetComponentInChildren<Label>()->GetNode().GetWorldBounds().GetMax().y;
        if (textTop < tickerBottom)
            continue;
        ++meeting;
        EXPECT_EQ(line->GetNode().GetOpacity(), 0) << textTop << " over " << tickerBottom;
    }
    // The loop would pass if no line reached the scores. These bounds make sure that some of the
    // eight do and some do not.
    EXPECT_GT(meeting, 0);
    EXPECT_LT(meeting, 8);
}

TEST_F(BoardPlayback, ASecondCharacterReplacesTheOneBefore) {
    Start(GameMode::ZEN, "XQZJ");
    CardGroupFace& face = GetView().GetBoardGroup().GetFace();
    GamePlayer player;
    for (const CharacterType second : {CharacterType::UNICORN, CharacterType::GLITCH}) {
        // LOVERS stays first in both rounds and only the second character changes, so the
        // unicorn's head has to be removed when the glitch's arrives.
        player.m_characters = {{CharacterType::LOVERS, 1}, {second, 1}};
        face.SetCharacter(player);
        Step();
    }
    EXPECT_FALSE(face.GetNode().Find("Head-unicorn"));
    EXPECT_TRUE(face.GetNode().Find("Head-glitch"));
}

TEST(CardLabels, ShowPerksAndKinds) {
    GamePlayer player;
    player.m_characters = {{CharacterType::RARE_LETTER, 2}, {CharacterType::PLURAL, 1}};
    EXPECT_EQ(GetCardScoreText({"C", 3}, CardType::GLITCH, player, false), "<sprite=12>6");
    EXPECT_EQ(GetCardScoreText({"C", 3}, CardType::DISABLED, player, false), "<sprite=10>");
    EXPECT_EQ(GetCardScoreText({"Q", 8}, CardType::NORMAL, player, false), "<sprite=2>8");
    EXPECT_EQ(GetCardScoreText({"Q", 8}, CardType::HEART, player, false), "<sprite=11>10");
    EXPECT_EQ(GetCardScoreText({"S", 1}, CardType::NORMAL, player, false), "<sprite=2>1");
    // The same card without any characters: the last argument alone decides whether the sprite is
    // put in front of the 8.
    EXPECT_EQ(GetCardScoreText({"Q", 8}, CardType::NORMAL, {}, true), "<sprite=2>8");
    EXPECT_EQ(GetCardScoreText({"Q", 8}, CardType::NORMAL, {}, false), "8");
}

TEST(HighScoreLines, GoToFriendsInYourModeWhoAreNotOnTopOfEachOther) {
    const std::vector<PlayerHighscoreData> others = {
        {"", "first", GameMode::ZEN, 1000, true},    {"", "close", GameMode::ZEN, 1003, true},
        {"", "clear", GameMode::ZEN, 1005, true},    {"", "stranger", GameMode::ZEN, 50, false},
        {"", "other", GameMode::ADVANCED, 70, true}, {"", "by yours", GameMode::ZEN, 302, true}};
    std::vector<std::string> names;
    // With your score at 300, 302 is too near to it and 1003 too near to 1000, while 1005 is far
    // enough. It is only 2 away from 1003, but that one was dropped: distance counts from lines
    // that are kept. The stranger is no friend, and the other plays another mode.
    for (const PlayerHighscoreData& rival : SelectRivals(others, GameMode::ZEN, 300))
        names.push_back(rival.m_displayName);
    EXPECT_THAT(names, ElementsAre("first", "clear"));
}

} // namespace
} // namespace glyph
