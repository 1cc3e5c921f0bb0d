#include "core/Assets.h"
#include "core/Workers.h"
#include "rules/words/WordManager.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

// Seeded deals depend on every word: with another list, the tutorial's game and every replay deal other tiles.
TEST(WordList, IsPinned) {
    const std::string list = Assets::Read(WordManager::WORD_LIST_ASSET);
    uint64_t fnv1a = 0xCBF29CE484222325;
    for (const unsigned char byte : list)
        fnv1a = (fnv1a ^ byte) * 0x100000001B3;
    EXPECT_EQ(std::ranges::count(list, '\n'), 117442);
    EXPECT_EQ(fnv1a, 0x2F5A110BBDFFDC33u);
}

TEST(WordList, LoadsInTheBackgroundWithTheWordsPlayersExpect) {
    const LogCapture log;
    WordManager::LoadWordsList();
    Workers::WaitUntilIdle();

    ASSERT_TRUE(WordManager::GetIsLoaded());
    EXPECT_THAT(log.GetErrors(), testing::IsEmpty());
    for (const char* word : {"CAT", "APP", "ZEN", "CAFE", "COLOR", "COLOUR", "RACCOON", "GRAPE"})
        EXPECT_TRUE(WordManager::GetIsWord(word)) << word;
    for (const char* text : {"AT", "CSC", "DKL", "LONDON", "COON"})
        EXPECT_FALSE(WordManager::GetIsWord(text)) << text;
    EXPECT_EQ(WordManager::GetWordRarity("THE"), 10);
    EXPECT_EQ(WordManager::GetWordRarity("CRWTH"), 95);
}

} // namespace
} // namespace glyph
