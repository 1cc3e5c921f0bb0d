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
    EXPECT_EQ(std::ranges::count(list, '\n'), 76294);
    EXPECT_EQ(fnv1a, 0x9FCA33849E3A1DFFu);
}

TEST(WordList, LoadsInTheBackgroundWithTheWordsPlayersExpect) {
    const LogCapture log;
    WordManager::LoadWordsList();
    Workers::WaitUntilIdle();

    ASSERT_TRUE(WordManager::GetIsLoaded());
    EXPECT_THAT(log.GetErrors(), testing::IsEmpty());
    // Everyday words with their plurals and tenses, wherever SCOWL files them (GAMERS, HEWN), and the rarer words
    // that the dictionary can define (TROVE).
    for (const char* word : {"CAT", "CATS", "APP", "ZEN", "CAFE", "COLOR", "COLOUR", "RACCOON", "GRAPES", "GAMER",
                             "GAMERS", "HEWN", "SPELLED", "SPELT", "RAMEN", "TROVE", "OFFLINE", "SUPERHEROES"})
        EXPECT_TRUE(WordManager::GetIsWord(word)) << word;
    // Words few players know, short rare ones even where the dictionary defines them, the dictionary's own endings
    // tried on the wrong kind of word, and lookalikes of plurals and comparisons.
    for (const char* text : {"AT", "CSC", "DKL", "LONDON", "COON", "SHER", "HAE", "UDO", "LUR", "OLDE", "CRWTH",
                             "HADES", "HERES", "AWN", "SOU", "INSTALLER"})
        EXPECT_FALSE(WordManager::GetIsWord(text)) << text;
    EXPECT_EQ(WordManager::GetWordRarity("THE"), 10);
    EXPECT_EQ(WordManager::GetWordRarity("TROVE"), 80);
}

} // namespace
} // namespace glyph
