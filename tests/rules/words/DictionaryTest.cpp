/*
 * Covers the path from letters to words: what a letter and a word are worth, how a card's kind is
 * packed beside its letter, how a word list is read, and how words are found in a row or made from
 * loose letters. Apart from the letter and packing tests, each test installs its own small
 * ScopedWordList, so the expected words follow from the few listed there. LogCapture shows which
 * bad input is reported and which is passed over silently.
 */
#include "rules/words/WordFinder.h"
#include "rules/words/WordManager.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(Letters, WordsScoreByValueAndLength) {
    // Letter values are summed and multiplied by a factor for the length: 0 for two letters, 1 for
    // three, then doubling, so QUIZ is (20 + 1 + 1 + 20) · 2 = 84 and twelve letters get 512. The
    // doubling doesn't go on for ever: 26 letters get 512 · 15.
    const std::pair<const char*, int64_t> cases[] = {{"AT", 0},
                                                     {"CAT", 5},
                                                     {"QUIZ", 84},
                                                     {"JAZZ", 114},
                                                     {"WORDS", 52},
                                                     {"c t", 3},
                                                     {"STRAWBERRIES", 10752},
                                                     {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 148 * 512 * 15}};
    for (const auto& [word, score] : cases)
        EXPECT_EQ(GetWordScore(word), score) << word;

    std::string rare;
    for (char letter = ' '; letter <= 'z'; ++letter)
        rare.append(GetIsRareLetter(letter), letter);
    EXPECT_EQ(rare, "FHJKQVWXYZ");
}

TEST(StateWord, KeepsLetterAndKindThroughADocument) {
    const StateWord word = {u'A', AddCardType('A', CardType::GLITCH), AddCardType('Z', CardType::DISABLED)};
    // The kind sits in the bits above the letter: 8257 is 0x2041, with 0x41 for A and 0x2000 for
    // the glitch. The mask below shows the same bits, highest first.
    EXPECT_EQ(word[1], 8257);
    EXPECT_EQ(ExtractCardType(word[2]).m_letter, 'Z');
    EXPECT_EQ(ExtractCardType(word[2]).m_type, CardType::DISABLED);
    EXPECT_EQ(CharToMask(word[1]), "__■______■_____■");
    EXPECT_EQ(ToJsonValue(word).AsString(), "A\u2041\u305A");
    EXPECT_TRUE(FromJsonValue<StateWord>(ToJsonValue(word)) == word);
    // The emoji needs two UTF-16 units and survives the round trip, while the cut-off last byte
    // becomes the replacement character.
    EXPECT_EQ(ToUtf8(ToUtf16("A\U0001F600\xE2")), "A\U0001F600\uFFFD");
}

TEST(WordManager, ReadsRaritiesAndSkipsBadLines) {
    const LogCapture log;
    const ScopedWordList dictionary("DOG x\r\nCAT 12\r\n\r\n EEL 5\nca-t 3\nCATS +7 more\nANT\nCAT 40\nBEE -2");

    EXPECT_TRUE(WordManager::GetIsLoaded());
    // Only the hyphenated line is reported. The blank line and the indented EEL are dropped
    // silently, an unreadable rarity counts as 0, and the later CAT line replaces the 12 with 40.
    EXPECT_THAT(log.GetErrors(), ElementsAre(HasSubstr("line 5")));
    const std::pair<const char*, int> words[] = {{"DOG", 0}, {"CAT", 40}, {"CATS", 7}, {"ANT", 0}, {"BEE", -2}};
    for (const auto& [word, rarity] : words) {
        EXPECT_TRUE(WordManager::GetIsWord(word)) << word;
        EXPECT_EQ(WordManager::GetWordRarity(word), rarity) << word;
    }
    for (const char* text : {"", "CA", "EEL", "CATSS", "cat", "C\xC3\x84T"}) {
        EXPECT_FALSE(WordManager::GetIsWord(text)) << text;
        EXPECT_EQ(WordManager::GetWordRarity(text), 0) << text;
    }
}

TEST(WordManager, FindsWordsInsideAText) {
    const ScopedWordList dictionary("AT\nCAT\nCATS\nACT");

    // A short word counts only where three letters remain.
    EXPECT_TRUE(WordManager::GetHasWord("ATX"));
    EXPECT_FALSE(WordManager::GetHasWord("XAT"));
    EXPECT_FALSE(WordManager::GetHasWord("CA T"));
    EXPECT_TRUE(WordManager::GetHasWord(StateWord{u'X', AddCardType('A', CardType::HEART), u'C', u'T'}));
    // The two-letter AT at the start is passed over, and the search stops at CAT without trying
    // for the longer CATS.
    EXPECT_EQ(WordManager::GetFirstWord("ATCATS"), "CAT");
    EXPECT_EQ(WordManager::GetFirstWord("ATXX"), std::nullopt);
    EXPECT_THAT(WordManager::GetCurrentMatches("XCAT"), ElementsAre("AT", "CAT"));
    EXPECT_THAT(WordManager::GetBestMatches("TCA"), ElementsAre("ACT", "AT", "CAT"));
}

TEST(WordFinder, UsesEachLetterOnceAndListsTheBestFirst) {
    const ScopedWordList dictionary("TOO\nTOOT\nTOT\nOOOT\nTO\nZOO");

    // OOOT would need a third O. Words with equal scores, here TOO and TOT, stay in alphabetical
    // order.
    EXPECT_THAT(GetPossibleWords("TOOT"), ElementsAre(Word{"TOOT", 8}, Word{"TOO", 3}, Word{"TOT", 3}, Word{"TO", 0}));
    EXPECT_THAT(GetPossibleWords("OZOT", {"TO", "TOO"}), ElementsAre(Word{"ZOO", 22}));
}

TEST(WordFinder, LooksPastADisabledCard) {
    const LogCapture log;
    const ScopedWordList dictionary("CAT");

    // A space stands for a disabled card and is skipped without a complaint; any other unknown
    // character is skipped too, but logged.
    EXPECT_THAT(GetPotentialWords("T AC"), ElementsAre("CAT"));
    EXPECT_THAT(log.GetErrors(), IsEmpty());
    EXPECT_THAT(GetPotentialWords("T?AC"), ElementsAre("CAT"));
    EXPECT_THAT(log.GetErrors(), ElementsAre(HasSubstr("out of range: ?")));
}

TEST(WordFinder, DoesNotCountAWordThatLengthensAnother) {
    const ScopedWordList dictionary("CAT\nCATS\nSCAR");

    EXPECT_TRUE(GetHasPotentialWord("STAC"));
    EXPECT_FALSE(GetHasPotentialWord("STA"));
    // CAT and CATS can both be made here, but CATS only lengthens CAT, so they count as one. With
    // an R, SCAR is the second.
    EXPECT_FALSE(GetHasPotentialWordCount("STACT", 2));
    EXPECT_TRUE(GetHasPotentialWordCount("ST ACR", 2));
}

} // namespace
} // namespace glyph
