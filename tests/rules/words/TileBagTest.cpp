// The pinned draws, bags and deals are what other devices replay: a change that moves them breaks every saved game.
#include "core/Record.h"
#include "rules/words/WordGameState.h"
#include "rules/words/WordManager.h"
#include "support/ManualClock.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Replaces the seeded tiles with the given letters in the given order, so the indices that a deal
// returns are positions in that text.
WordGameState MakeBag(std::string_view letters) {
    WordGameState words(1);
    words.m_tiles = GetTilesFromText(letters);
    return words;
}

TEST(CustomRandom, DrawsArePinned) {
    // The seed is used as it is, without scrambling: one step from 0 gives 0 · 25214903917 + 11.
    EXPECT_EQ(CustomRandom(0).next(48), 11);
    EXPECT_THROW(CustomRandom(-1), std::invalid_argument);

    ManualClock clock;
    clock.m_now = DateTime::FromUtc(1970, 1, 1);
    EXPECT_EQ(CustomRandom::GetClockSeed(clock), static_cast<uint32_t>(621355968000000000));

    CustomRandom random(10113);
    // Compared bit for bit, since a difference in the last digit could grow into another deal. The
    // draws below continue from the same generator, so their order matters.
    EXPECT_EQ(random.Next(), 0x1.cfd6d8a39b0d1p-1);
    for (const int expected : {2, 3, 3, 2, 1, 2, 2, 3})
        EXPECT_EQ(random.Range(0, 4), expected);
    // The first draw is about 0.906, and 0.906 · 2 rounds to 2; 2 + 2 would reach the excluded end
    // and is lowered to 3. The float range thus yields a whole number as well.
    EXPECT_EQ(CustomRandom(10113).Range(2.0f, 4.0f), 3.0f);
}

TEST(CustomRandom, RangeFavoursItsTopValue) {
    CustomRandom random(5);
    int counts[4] = {};
    for (int draw = 0; draw < 80'000; ++draw)
        ++counts[random.Range(3, 7) - 3];
    // These are the shares of a draw times 4, rounded to the nearest whole number, with 4 lowered
    // to 3: an eighth, two quarters and three eighths. An even spread would give 20,000 each and
    // miss by far more than the tolerance.
    const int expected[] = {10'000, 20'000, 20'000, 30'000};
    for (int value = 0; value < 4; ++value)
        EXPECT_NEAR(counts[value], expected[value], 500);
}

TEST(TileBag, SeededBagsArePinned) {
    EXPECT_EQ(GetTextFromTiles(WordGameState::CreateStateWithSeed({}, 10113).m_tiles),
              "UDEEORUDOLTTEPEMOLIACLNBIADITMAUDRGAASSRINSTEBTLEREEONSREUNGNNATGPRC");
    const std::string rare = GetTextFromTiles(WordGameState::CreateStateWithSeed({5, true}, 7).m_tiles);
    EXPECT_EQ(rare.size(), 192u);
    EXPECT_THAT(rare, testing::StartsWith("FOIEOEWADWWGHEEWYEXJTAKKNETZYHEKASAHRYEE"));
    EXPECT_EQ(GetUnshuffledTiles({0, true}).size(), 68u);
    EXPECT_EQ(GetUnshuffledTiles({4, false}).size(), 97u);
    // The first option has no further effect above 5.
    EXPECT_EQ(GetUnshuffledTiles({99, false}), GetUnshuffledTiles({5, false}));
}

TEST(TileBag, RefusesUnusableHands) {
    // The last entry is a position in the hand, not in the row. In the first two cases it is the
    // fourth E, counted over row and hand together, that is refused. An empty hand has nothing to
    // refuse, whatever the row holds.
    const std::tuple<const char*, const char*, std::optional<int>> cases[] = {
        {"EEE", "TE", 1},  {"E", "EETE", 3},   {"BCD", "GT", std::nullopt}, {"BCD", "AGT", 1},
        {"AEI", "TOU", 1}, {"BCDGT", "A", {}}, {"AEIO ", "TU", {}},         {"BCDGTS", "", {}}};
    for (const auto& [row, hand, refused] : cases)
        EXPECT_EQ(FindInvalidTile(row, hand), refused) << row << " + " << hand;
}

// These runs swap tiles, reorder hands and, the last two, refill the bag.
TEST(Deal, SeededDealsArePinned) {
    // The list is part of what is pinned: deals steer away from spelling its words, so adding or
    // removing one can change the hands.
    const ScopedWordList dictionary(
        "ANT\nARE\nART\nATE\nEAR\nEAT\nERA\nLET\nNET\nNOT\nONE\nORE\nRAN\nRAT\nRED\nROT\nSAT\nSEA\n"
        "SET\nSIT\nTAN\nTAR\nTEA\nTEN\nTIE\nTIN\nTOE\nTON\nRATE\nSTAR");
    // The last run draws from the bag pinned above. Its first three hands are that bag's first
    // sixteen tiles in order; the fourth passes over the O that comes next, which then opens the
    // fifth.
    const std::tuple<uint32_t, bool, const char*> cases[] = {
        {1, false, "DUTORDE GSNULAT RP ONSA CCENR EGANILR DM MEDA RSEET NUIEPET SR IANB "},
        {2, false, "EOBDIRT NIPRDEA GL ERBC EENST INDIOER OS ANDT AASPE TUGLADE DG UETA "},
        {10113, true, "UDEEORU DOLTTEP EM LIAT OCLNB TNENMRU BL ISAE RNGTN TAGSDCO TE MNGE "}};
    const size_t cleared[] = {7, 2, 4, 5};
    for (const auto& [seed, isTutorial, expected] : cases) {
        WordGameState words = WordGameState::CreateStateWithSeed({}, seed);
        std::string row;
        std::string hands;
        for (int turn = 0; turn < 12; ++turn) {
            // Each deal fills the row up to seven again, so the number of tiles cleared sets the
            // size of the next hand: clearing 7, 2, 4, 5 gives hands of 7, 2, 4 and 5.
            const Deal deal = words.GetTiles(7 - static_cast<int>(row.size()), row, {.m_isTutorial = isTutorial});
            hands += GetTextFromTiles(deal.m_tiles) + " ";
            row = (row + GetTextFromTiles(deal.m_tiles)).substr(cleared[turn % 4]);
        }
        EXPECT_EQ(hands, expected);
    }
}

TEST(Deal, AvoidsSpellingAWordUnlessTheRowHasOneOrItIsExcluded) {
    const ScopedWordList dictionary("CAT\nACT");
    // Dealt in bag order these would spell CAT, so the last two change places and the hand reads
    // CTA.
    EXPECT_THAT(MakeBag("CATS").GetTiles(3, "", {}).m_indices, ElementsAre(0, 2, 1));
    EXPECT_THAT(MakeBag("TS").GetTiles(1, "CA", {}).m_indices, ElementsAre(1));
    // The row already holds ACT, so there is nothing left to avoid and the T is dealt although it
    // completes CAT.
    EXPECT_THAT(MakeBag("TS").GetTiles(1, "ACTCA", {}).m_indices, ElementsAre(0));

    WordGameState words = MakeBag("TS");
    words.ExcludeAllChildWords("CAT");
    EXPECT_THAT(words.GetTiles(1, "CA", {}).m_indices, ElementsAre(0));

    // Some 10^19 orderings begin with CAT.
    const Deal large = MakeBag("CATBDEFGHIJKLMNOPQRSUVWX").GetTiles(24, "", {});
    // Only the T and the B have changed places. Getting here means skipping every ordering with
    // the same bad start at once, as stepping through them one by one would never finish.
    EXPECT_EQ(GetTextFromTiles(large.m_tiles), "CABTDEFGHIJKLMNOPQRSUVWX");
}

TEST(Deal, NeverFails) {
    const ScopedWordList dictionary("");
    EXPECT_EQ(MakeBag("ABCDEFG").GetTiles(5, "", {}).m_tiles.size(), 5u);
    EXPECT_THAT(MakeBag("").GetTiles(5, "", {}).m_tiles, IsEmpty());
    EXPECT_THAT(MakeBag("ABC").GetTiles(-1, "", {}).m_tiles, IsEmpty());
}

TEST(Deal, ADailyChallengeIsTheSameOnEveryDevice) {
    const ScopedWordList dictionary("CAT");
    WordGameState words("2026-12-26", "CATS");
    EXPECT_EQ(words.m_randomSeed, 4185686197u);
    EXPECT_EQ(WordGameState("día", "").m_randomSeed, 4070116072u);
    // Dealing in order ignores the rule against spelling a word, and asking for nine tiles yields
    // the four there are.
    EXPECT_EQ(GetTextFromTiles(words.GetTiles(9, "", {.m_dealsInOrder = true}).m_tiles), "CATS");
}

TEST(WordGameState, PutsTilesBackWhereTheyLayAndRefusesBadPositions) {
    WordGameState words = MakeBag("EAEBE");
    const std::vector indices = {4, 0, 3};
    const std::vector<Tile> tiles = words.RemoveTiles(indices);
    // Tiles come out in the order the indices were given, not in the order they lay, and
    // RestoreTiles needs the same indices to undo it.
    EXPECT_EQ(GetTextFromTiles(tiles), "EEB");
    EXPECT_EQ(GetTextFromTiles(words.m_tiles), "AE");

    // A repeated, a negative and a too large position. The bag must be unchanged after each
    // refusal, or the comparison at the end would fail.
    for (const std::vector<int>& bad : {std::vector{0, 0}, {0, -1}, {0, 4}}) {
        EXPECT_THROW(words.RemoveTiles(bad), std::out_of_range);
        EXPECT_THROW(words.RestoreTiles(GetTilesFromText("XY"), bad), std::out_of_range);
    }
    words.RestoreTiles(tiles, indices);
    EXPECT_EQ(words, MakeBag("EAEBE"));
}

TEST(WordGameState, ExcludesTheWordsInsideAWord) {
    const ScopedWordList dictionary("CAT\nCATS\nSCAT\nSCATS\nATS\nTS");
    WordGameState words;
    words.ExcludeAllChildWords("CAT");
    const OrderedSet<std::string> added = words.ExcludeAllChildWords("SCATS");
    // Returns only what this call added: CAT was excluded before, and the two-letter TS is left
    // out. That is why removing the returned set below undoes this call and keeps the earlier
    // exclusion.
    EXPECT_EQ(added, (OrderedSet<std::string>{"SCAT", "SCATS", "CATS", "ATS"}));
    EXPECT_FALSE(words.GetHasMatches("SCATS"));

    words.RemoveExcludedChildWords(added);
    EXPECT_EQ(words.m_excludedWords, OrderedSet<std::string>{"CAT"});
}

TEST(WordGameState, Document) {
    WordGameState words = MakeBag("Q");
    words.SetExcludedWords({"TEA", "ATE"});
    // Compared as text, so the order and names of the fields are pinned too. The generator's seed
    // still equals m_randomSeed because nothing has been drawn yet.
    EXPECT_EQ(ToJson(words),
              R"({"m_tiles":[{"m_value":"Q","m_score":20}],"m_random":{"a":25214903917,"c":11,"seed":1},)"
              R"("m_randomSeed":1,"m_excludedWords":["TEA","ATE"]})");
    EXPECT_EQ(JsonClone(words), words);
    // A tile holds a single letter, so a longer value is refused and not cut short.
    EXPECT_THROW(FromJsonValue<Tile>(Json::Parse(R"({"m_value":"QU"})")), JsonError);
}

} // namespace
} // namespace glyph
