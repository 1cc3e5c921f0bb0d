/*
 * Checks how rows of cards are read and scored: where words are found, when two matches are the
 * same, which cards a row accepts, and what the characters add to a word. The word search and the
 * score bonuses are tested on plain text and loose cards, without a game. The other tests need a
 * GameFixture, since ownership, whose turn is shown and the limit on cards depend on the state
 * that the row belongs to.
 */
#include "core/Record.h"
#include "rules/cards/CardGroupKinds.h"
#include "rules/modes/CoopManager.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::ElementsAre;

TEST(WordRanges, AWordInsideALongerOneIsNoMatch) {
    const ScopedWordList dictionary("CAT\nCATS\nTAT\nSCAT\nATS\nSCATTER");
    // Both ends of a range are inclusive. CATS hides CAT and ATS, which lie wholly inside it.
    EXPECT_THAT(FindWordRanges("CATS"), ElementsAre(WordRange{0, 3}));
    // Words may overlap as long as neither contains the other: CAT and TAT share the T at position
    // 2, and in SCATS the same goes for SCAT and CATS.
    EXPECT_THAT(FindWordRanges("CATAT"), ElementsAre(WordRange{0, 2}, WordRange{2, 4}));
    EXPECT_THAT(FindWordRanges("SCATS"), ElementsAre(WordRange{0, 3}, WordRange{1, 4}));
    EXPECT_THAT(FindWordRanges("SCATTER"), ElementsAre(WordRange{0, 6}));
    // The predicate names words to leave out. With CATS gone, the CAT and ATS that it hid come to
    // light.
    EXPECT_THAT(FindWordRanges("CATS", [](std::string_view word) { return word == "CATS"; }),
                ElementsAre(WordRange{0, 2}, WordRange{1, 3}));
    EXPECT_THAT(FindWordRanges("CA T"), ElementsAre());
}

TEST(Card, ADisabledCardReadsAsASpaceAndIsWrittenWithItsLetter) {
    const GameFixture game(GameMode::ZEN);
    game.Lay("CATE");
    const CardPtr card = game->GetBoardGroup().GetCard(3);
    card->SetCardType(CardType::DISABLED);
    // The slash closes the row. The disabled E leaves a gap in the text, so letters on either side
    // of it do not join up, but its letter is still in the JSON below and can come back.
    EXPECT_EQ(game->GetLetterStates(), "CAT /");
    EXPECT_EQ(game->GetStateWord(), StateWord(u"CAT") + char16_t{12357} + u'/');
    EXPECT_EQ(ToJson(card),
              R"({"m_index":3,"m_tile":{"m_value":"E","m_score":1},"m_cardType":3,"name":"Card_E_3_DISABLED"})");
}

TEST(Match, IsComparedByCardsWhenBothKnowThemAndElseByPositions) {
    const GameFixture game(GameMode::ZEN);
    game.Lay("CATE");
    Match match = game->GetBoardGroup().GetMatches()[0];
    EXPECT_EQ(ToJson(match),
              R"({"m_indices":{"m_indices":[0,1,2],"Length":3},"m_score":5,"m_modifier":3,"m_matchWord":"CAT"})");
    // The JSON holds positions and no cards, so the clone has to look its cards up in the game's
    // row.
    EXPECT_EQ(JsonClone(match).GetCards(*game).GetWord(), "CAT");

    // CATE becomes ECAT: the same three cards now stand at 1 to 3. The original match knows its
    // cards and still agrees, while the clone has just the positions 0 to 2 and does not.
    game.Move(3, 0);
    const Match shifted = game->GetBoardGroup().GetMatches()[0];
    EXPECT_TRUE(match.GetIsSameMatch(shifted));
    EXPECT_FALSE(JsonClone(match).GetIsSameMatch(shifted));
    match.m_characterScore = 2;
    EXPECT_FALSE(match.GetIsSameMatch(shifted));
    EXPECT_TRUE(match.CopyWithoutCharacterScore().GetIsSameMatch(shifted));
}

TEST(CardGroup, AHandNeverMatchesAndOpensOnlyToItsOwnerOnTheirShownTurn) {
    const GameFixture game(GameMode::COOPERATIVE);
    game.Lay(0, "CAT");
    const CardGroup& yours = game->GetGroup(0);
    const CardPtr theirs = game->GetGroup(1).GetCard(0);
    EXPECT_TRUE(yours.GetMatches().GetIsEmpty());
    // It is your turn, but the hand stays closed until the coop manager shows player 0 as the one
    // playing.
    EXPECT_FALSE(yours.GetCanSelect());

    game->GetGameManager().GetModeManager<CoopManager>()->SetAnimatedPlayerIndex(0);
    EXPECT_TRUE(yours.GetCanSelect());
    EXPECT_FALSE(game->GetGroup(1).GetCanSelect());
    EXPECT_TRUE(yours.GetCanAddCard(theirs.get()));
    // Four cards fill the hand, so a card from the other hand is refused. One of its own is still
    // welcome, because moving it within the hand adds nothing.
    game.Lay(0, "CATS");
    EXPECT_FALSE(yours.GetCanAddCard(theirs.get()));
    EXPECT_TRUE(yours.GetCanAddCard(yours.GetCard(0).get()));
}

TEST(CardGroup, RefillsStopAtTwentyFourCards) {
    const GameFixture game(GameMode::ZEN);
    game.Lay(std::string(22, 'X'));
    game->GetBoardGroup().AddTiles(5);
    // 22 + 5 would be 27, so just two of the five are dealt.
    EXPECT_EQ(game->GetGameCardCount(), 24);
    const size_t logSize = game->m_gameActions.size();
    game->GetBoardGroup().AddTiles(5);
    // With no room left, not even an empty action goes into the log.
    EXPECT_EQ(game->m_gameActions.size(), logSize);
}

TEST(CardGroup, AResetRowKeepsItsWordButHasNoMatches) {
    const GameFixture game(GameMode::ZEN);
    game.Lay("CATS");
    CardGroup& board = game->GetBoardGroup();
    board.ResetCards();
    EXPECT_EQ(board.GetCardCount(), 0);
    // The letters last shown outlive the cards until a new card arrives, as the Z below shows.
    // Matches must not be drawn from them, as there are no cards behind them.
    EXPECT_EQ(board.GetStateWord(), u"CATS");
    EXPECT_TRUE(board.GetMatches().GetIsEmpty());
    board.SpawnTile(Tile('Z'));
    EXPECT_EQ(board.GetWord(), "Z");
}

TEST(Perks, ScoreAWord) {
    struct Case {
        CharacterType m_type;
        int m_level;
        std::string_view m_word;
        int64_t m_bonus;
        // A digit for each card's CardType.
        std::string_view m_kinds = "";
    };
    using enum CharacterType;
    // Several rows differ from a neighbour in what decides the bonus. SIMPLE gives nothing for
    // AREA at level 1 and 2 at level 2. LOVERS pays for marked cards side by side, 0110, but not
    // apart, 1010, even at a higher level. BIG_HANDS gives nothing for three letters and 4 for
    // five.
    const Case cases[] = {
        {NONE, 3, "CAT", 0},
        {SIMPLE, 1, "AREA", 0},
        {SIMPLE, 2, "AREA", 2},
        {SIMPLE, 9, "AUDIO", 4},
        {LOVERS, 0, "CATS", 2, "0110"},
        {LOVERS, 3, "CATS", 0, "1010"},
        {RARE_LETTER, 3, "JAZZ", 18},
        {BIG_HANDS, 2, "CAT", 0},
        {BIG_HANDS, 2, "AUDIO", 4},
        {BIG_TURNS, 4, "GOD", 4},
        {BIG_TURNS, 4, "TAT", 0},
        {UNICORN, 3, "GOD", 5},
        {UNICORN, 1, "GOD", 2},
        {UNICORN, 3, "CAT", 0},
        {PLURAL, 1, "SASS", 11},
        {PLURAL, 2, "SAT", 2},
        {PAVONA, 5, "CAT", 2},
        {PAVONA, 7, "CAT", 4},
        {GLITCH, 0, "CATS", 8, "2002"},
    };
    const ScopedWordList dictionary(GameFixture::WORDS);
    for (const Case& test : cases) {
        CardList cards;
        for (size_t index = 0; index < test.m_word.size(); ++index) {
            const auto card = std::make_shared<Card>(0, Tile(test.m_word[index]));
            // The digit is turned into the enum by its number, so reordering CardType would change
            // what these rows test.
            card->SetCardType(test.m_kinds.empty() ? CardType::NORMAL : CardType(test.m_kinds[index] - '0'));
            cards.Add(card);
        }
        EXPECT_EQ(Character(test.m_type, test.m_level).GetScoreBonus(cards), test.m_bonus)
            << ToString(test.m_type) << " " << test.m_level << " " << test.m_word;
    }
}

TEST(Perks, MarkDealtCards) {
    const GameFixture game(GameMode::ZEN,
                           {{.m_singleplayerHandSize = 1}, {{CharacterType::LOVERS, 1}, {CharacterType::GLITCH, 1}}});
    const auto getKinds = [&] {
        std::string kinds;
        for (const CardPtr& card : game->GetBoardGroup().GetCards())
            kinds += std::to_string(static_cast<int>(card->GetCardType()));
        return kinds;
    };
    // One bought card makes the row five long: two LOVERS cards, two GLITCH cards and a plain one.
    EXPECT_EQ(getKinds(), "11220");
    game->GetBoardGroup().GetCard(0)->SetCardType(CardType::NORMAL);
    game->GetBoardGroup().AddTiles(4);
    // The four new cards are 1220. One LOVERS card is enough to make up the pair that was broken
    // above, while GLITCH marks two more although two are already there.
    EXPECT_EQ(getKinds(), "012201220");
}

} // namespace
} // namespace glyph
