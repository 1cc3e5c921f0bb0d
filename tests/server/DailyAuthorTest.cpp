/*
 * Asks one author for 366 days in a row, files each word under its sorted letters to catch repeats
 * and anagrams, and then checks that a day's words don't depend on the days asked before.
 */
#include "server/words/DailyAuthor.h"

#include "core/Assets.h"
#include "rules/words/WordManager.h"

#include <gmock/gmock.h>

#include <set>

namespace glyph {
namespace {

constexpr int FIRST_DAY = 1500;
constexpr int YEAR = 366;

// Anagrams get the same key: STOP and POTS both become OPST.
std::string Sort(std::string letters) {
    std::ranges::sort(letters);
    return letters;
}

// Days a week apart once took the same words, since each drew from a few chains by chance.
TEST(DailyAuthor, NoTwoDaysOfAYearShareAWordOrItsLetters) {
    const ScopedWordList dictionary(Assets::Read(WordManager::WORD_LIST_ASSET));
    DailyAuthor author;
    std::map<std::string, int> dayOfLetters;
    for (int day = FIRST_DAY; day < FIRST_DAY + YEAR; ++day) {
        const std::vector<std::string> words = author.GetWords(day);
        // Fatal, since back() below needs a word to be there.
        ASSERT_THAT(words.size(), testing::AnyOf(3u, 4u)) << day;
        // The last word is the longest, so this bounds them all: four words start at five letters
        // at most.
        EXPECT_LE(words.back().size(), 8u);
        for (size_t chapter = 0; chapter < words.size(); ++chapter) {
            if (chapter > 0) {
                EXPECT_EQ(words[chapter].size(), words[chapter - 1].size() + 1) << words[chapter];
            }
            // A key already taken keeps its first day, which the message then names.
            const auto [earlier, isNew] = dayOfLetters.try_emplace(Sort(words[chapter]), day);
            EXPECT_TRUE(isNew) << "day " << day << " shares " << words[chapter] << " with day " << earlier->second;
        }
    }
    // A fresh author, asked for day 1501 first, must agree with one that has been through the
    // year.
    EXPECT_EQ(author.GetWords(FIRST_DAY + 1), DailyAuthor().GetWords(FIRST_DAY + 1));
}

} // namespace
} // namespace glyph
