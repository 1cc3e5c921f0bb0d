/*
 * Feeds server answers to the games list cache and player statistics to the high score merge, then
 * checks the lists that come out. The cache keeps its data in the device's preferences, so a new
 * cache object, or one made after a restart, carries on from the last answer. Games are told apart
 * by their scores, which keeps the expected lists short.
 */
#include "Device.h"
#include "core/Record.h"
#include "progress/feed/GamesListCache.h"
#include "progress/feed/OtherHighScores.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::ElementsAre;

// Each game is known by its score.
std::vector<int64_t> Scores(const GamesList& list) {
    std::vector<int64_t> scores;
    for (const GameMetaData& game : list.m_games)
        scores.push_back(game.m_currentScore);
    return scores;
}

// Makes a new cache for each answer, so whatever carries over has gone through the preferences. A
// refused answer makes value() throw and fails the test.
std::vector<int64_t> Take(Device& device, std::string_view answer) {
    return Scores(GamesListCache(device->m_prefs).TakeAnswer(Json::Parse(answer)).value());
}

TEST(GamesListCache, FillsInUnchangedGamesOnceAndSkipsUnreadableOnes) {
    const LogCapture log;
    Device device;
    EXPECT_THAT(Take(device, R"({"feedHash": "1", "gameIds": [
        {"gameID": "a", "hash": "x", "gameMetaData": {"currentScore": 1}},
        {"gameID": "bad", "hash": "x", "gameMetaData": {"players": 7}},
        {"gameID": "b", "hash": "x", "gameMetaData": {"currentScore": 2}},
        {"gameID": "c", "hash": "x", "gameMetaData": {"currentScore": 3}}]})"),
                ElementsAre(1, 2, 3));
    device.Restart();
    // Game a is both listed and sent in full, yet must appear once. The hash of b is unchanged, so
    // its stored copy is used. The hash of c no longer matches and no new copy came, so c is left
    // out: 1, 2.
    EXPECT_THAT(Take(device, R"({"feedHash": "2", "gameHashes": {"a": "x", "b": "x", "c": "changed"},
        "gameIds": [{"gameID": "a", "hash": "x", "gameMetaData": {"currentScore": 1}}]})"),
                ElementsAre(1, 2));
    // The hash is the stored one and no games are given, so the stored list stands.
    EXPECT_THAT(Take(device, R"({"feedHash": "2"})"), ElementsAre(1, 2));
    // What a player sees in the next run, before the server answers.
    device.Restart();
    EXPECT_THAT(Scores(GamesListCache(device->m_prefs).GetCachedList().value()), ElementsAre(1, 2));
    // With a new hash and no games there is nothing to build a list from, so the result is empty.
    EXPECT_FALSE(GamesListCache(device->m_prefs).TakeAnswer(Json::Parse(R"({"feedHash": "3"})")));
}

TEST(GamesListCache, OffersItsHashesUntilItIsCleared) {
    Device device;
    GamesListCache cache(device->m_prefs);
    EXPECT_FALSE(cache.GetGameHashes());
    EXPECT_FALSE(cache.GetCachedList());
    // The comma checks that an id is kept whole. The cache object made earlier must also see what
    // this separate one stored.
    Take(device, R"({"feedHash": "1", "gameIds": [{"gameID": "a,b", "hash": "x", "gameMetaData": {}}]})");
    EXPECT_EQ(cache.GetGameHashes(), Json::Parse(R"({"a,b": "x"})"));
    EXPECT_TRUE(cache.GetHasGames());
    EXPECT_TRUE(cache.GetHasGame("a,b"));
    EXPECT_FALSE(cache.GetHasGame("a,c"));

    // Marking stale empties only the feed hash; the games stay until Clear.
    cache.MarkStale();
    EXPECT_EQ(cache.GetFeedHash(), "");
    EXPECT_TRUE(cache.GetHasGame("a,b"));
    cache.Clear();
    EXPECT_FALSE(cache.GetGameHashes());
    EXPECT_FALSE(cache.GetHasGames() || cache.GetHasGame("a,b"));
    EXPECT_FALSE(cache.GetCachedList());
}

TEST(OtherHighScores, RaisesEachModesRecordAndLowersNone) {
    Device device;
    // Builds a new player holding just these two scores, merges it, and returns the records now
    // kept in the save.
    const auto merge = [&](int64_t zen, int64_t coop) {
        PlayerEntry player("id", "Robin", true);
        PlayerStat score;
        score.GetOrCreateStat(StatScope::GAME, GameMode::ZEN)->MergeStat(zen);
        score.GetOrCreateStat(StatScope::GAME, GameMode::COOPERATIVE_ZEN)->MergeStat(coop);
        player.m_stats.emplace().m_stats = {score};
        MergeHighScores(device->m_save, player);

        std::vector<int64_t> scores;
        for (const PlayerHighscoreData& record : GetOtherPlayersHighScores(device->m_save))
            scores.push_back(record.m_score);
        return scores;
    };
    // A score of 0 makes no record, so one entry is expected.
    EXPECT_THAT(merge(100, 0), ElementsAre(100));
    EXPECT_THAT(merge(100, 50), ElementsAre(100, 50));
    // 80 does not lower the 100, while 70 raises the 50: each mode is compared by itself.
    EXPECT_THAT(merge(80, 70), ElementsAre(100, 70));
}

} // namespace
} // namespace glyph
