/*
 * Checks how two saves become one, how single numbers are brought level between the preferences
 * and a cloud save, and how saves with lower version numbers are brought up to SAVE_VERSION. A
 * merge goes key by key: some keys have a rule for the record inside their text, and other numbers
 * take the larger value unless they are settings. Most checks compare written JSON, so the order
 * of keys counts as well as their values. Migration also uses the device's preferences, because
 * some values move there out of the save.
 */
#include "progress/save/SaveMerge.h"

#include "Device.h"
#include "core/Record.h"
#include "progress/save/PreferenceSync.h"
#include "progress/save/SaveKeys.h"
#include "progress/save/SaveMigration.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::HasSubstr;

// Merges two saves that hold the given texts under one key. The optional documents supply other
// keys that the rule looks at, and are taken by value because the key is written into them.
std::string MergeTexts(std::string_view key, std::string_view local, std::string_view cloud,
                       SaveDocument localSave = {}, SaveDocument cloudSave = {}) {
    localSave.SetString(key, local);
    cloudSave.SetString(key, cloud);
    return MergeDocuments(localSave, cloudSave).GetString(key);
}

TEST(SaveMerge, NumbersTakeTheLargerUnlessTheyAreSettings) {
    const auto local =
        ParseSave(R"({"GamesCount":5,"sfxVolume":0.2,"Big":16777216,"Kind":"1","Empty":"","pushToken":"a"})");
    const auto cloud = ParseSave(R"({"x":1,"GamesCount":7,"sfxVolume":0.9,"Big":16777217,"Kind":2,"Empty":"b"})");
    // The volume is a setting, so the local 0.2 stays. The Big values differ by one just above
    // what a 32-bit float can tell apart, so the comparison must not go through a float. Local
    // text wins over a cloud number for Kind, but an empty local text gives way to "b". The push
    // token is left out, and x, found only in the cloud, comes last.
    EXPECT_EQ(MergeDocuments(local, cloud).GetDocument().Write(),
              R"({"GamesCount":7,"sfxVolume":0.2,"Big":16777217,"Kind":"1","Empty":"b","x":1})");
}

// Experience belongs to its level, so level 7 with 10 beats level 5 with 90; only at equal levels
// does the larger experience win. An unreadable record gives way to a readable one, and if neither
// can be read the local text stays.
TEST(SaveMerge, EachRecordHasItsRule) {
    // Versions are compared part by part as numbers, since as text 1.2.0 would come after 1.10.0.
    // Upgrades take the larger level for each field. Feed lists keep the local order and add what
    // is new, a, b, then c, and a flag set on either side stays set. Looks with the same skin
    // become one entry, and stars take the larger count for each kind.
    const struct {
        std::string_view m_key, m_local, m_cloud, m_expected;
    } cases[] = {
        {GAME_VERSION_KEY, "1.2.0", "1.10.0", "1.10.0"},
        {PLAYER_DATA, R"({"level":5,"xp":90})", R"({"level":7,"xp":10})", R"("level":7,"xp":10.0)"},
        {PLAYER_DATA, R"({"level":5,"xp":30})", R"({"level":5,"xp":80})", R"("level":5,"xp":80.0)"},
        {PLAYER_DATA, "{broken", R"({"level":3})", R"("level":3)"},
        {PLAYER_DATA, "{broken", "{also broken", "{broken"},
        {SHOP_UPGRADE_DATA_KEY, R"({"m_turnCount":2})", R"({"m_turnCount":1,"m_gameModes":1})",
         R"({"m_turnCount":2,"m_gameModes":1,)"},
        {FEED_STATE, R"({"Flag":true,"Completed":["a","b"]})", R"({"Completed":["c","a"],"Flag":false,"Count":2})",
         R"({"Completed":["a","b","c"],"Spawned":[],"Flag":true,"Count":2})"},
        {UNLOCKED_COSMETICS_KEY, R"([{"m_cardSkin":2,"m_id":"glass"}])",
         R"([{"$type":"PlayerCosmetic","m_cardSkin":2,"m_owned":true}])",
         R"([{"$type":"PlayerCosmetic","m_cardSkin":2,"m_owned":true,"m_id":"glass")"},
        {ADVENTURE_PROGRESS_KEY, R"({"m_adventureData":[{"m_progress":{"m_starsCollected":{"SCORE":3}}}]})",
         R"({"m_adventureData":[{"m_progress":{"m_starsCollected":{"SCORE":1,"CASCADES":2}}}]})",
         R"("m_starsCollected":{"SCORE":3,"CASCADES":2})"},
    };
    // Most expected texts are only a part of the result, because a record written back can also
    // hold fields that neither side gave.
    for (const auto& [key, local, cloud, expected] : cases)
        EXPECT_THAT(MergeTexts(key, local, cloud), HasSubstr(std::string(expected))) << local;
}

TEST(SaveMerge, MissionsFollowTheLaterDrawOrElseKeepWhatBothHold) {
    const std::string local = R"([{"m_overrideTarget":1},{"m_overrideTarget":2,"m_persistentProgress":1}])";
    const std::string cloud = R"([{"m_overrideTarget":2,"m_persistentProgress":4},{"m_overrideTarget":3}])";
    const auto early = ParseSave(R"({"ObjectiveRefreshIndex":2,"ObjectiveRefreshTime":"100"})");
    const auto late = ParseSave(R"({"ObjectiveRefreshIndex":2,"ObjectiveRefreshTime":"200"})");
    // Both sides are at index 2, so the later time, 200, decides and the cloud's list is taken
    // whole.
    EXPECT_EQ(MergeTexts(CURRENT_MISSIONS_KEY, local, cloud, early, late), cloud);
    // Index 3 beats index 2, although the other side holds a time: the index is compared first.
    EXPECT_EQ(MergeTexts(CURRENT_MISSIONS_KEY, local, cloud, ParseSave(R"({"ObjectiveRefreshIndex":3})"), late), local);

    // With the same draw on both sides, a mission missing from one list is dropped. Only target 2
    // is in both, and it keeps the larger progress, 4 rather than 1.
    const auto both =
        DeserializeObject<std::vector<Mission>>(MergeTexts(CURRENT_MISSIONS_KEY, local, cloud, late, late));
    ASSERT_EQ(both.value().size(), 1);
    EXPECT_EQ(both->front().m_persistentProgress, 4);
}

TEST(SaveMerge, ASaveMergedWithItselfChangesOnlyItsName) {
    Device device;
    device->m_experience.Grant({{{ExperienceSource::SCORE, 5000}}});
    device->m_shop.BuyUpgrade(UpgradeType::CHALLENGE_BOOK);
    device->m_missions.TopUpMissions();
    device->m_dailyDeals.RefreshDailyDeals();
    device->m_feed.AddArrayValue(SPAWNED_ENTRY, "row");
    // 2.3 has no exact binary form, so a merge that changed the number's precision would show in
    // the text.
    device->m_save.SetFloat("PreferredTime", 2.3f);

    const SaveDocument save = device->m_save.GetCurrentSaveObject();
    SaveDocument merged = device->m_save.MergeSaves(save, save);
    EXPECT_EQ(merged.GetString("name"), "Merged Save");
    // The merge adds this one key; without it the two texts must match exactly, including the
    // order of keys.
    merged.DeleteKey("name");
    EXPECT_EQ(merged.GetDocument().Write(), save.GetDocument().Write());
}

TEST(PreferenceSync, ComparesAndMergesSingleNumbers) {
    Device device;
    PlayerPrefs& prefs = device->m_prefs;
    prefs.SetInt("CurrentLevel", 3);
    prefs.SetInt("CurrentXP", 10);
    prefs.SetFloat("Speed", 1.5f);
    SaveDocument cloud = ParseSave(R"({"CurrentLevel":3,"CurrentXP":11,"CloudOnly":1})");
    // The levels tie at 3, so experience decides: the local 10 is behind the cloud's 11.
    EXPECT_FALSE(GetShouldMigrateSave(prefs, cloud));
    for (const char* key : {"CurrentXP", "Speed", "CloudOnly"})
        MergeNumber(key, prefs, cloud);
    // After the merge the local side is no longer behind, and a tie is enough for a yes.
    EXPECT_TRUE(GetShouldMigrateSave(prefs, cloud));
    EXPECT_EQ(cloud.GetFloat("Speed"), 1.5f);
    // Speed was missing from the cloud and is copied there, but a number known only to the cloud
    // is not added to the preferences.
    EXPECT_FALSE(prefs.HasKey("CloudOnly"));
}

struct Migration : testing::Test {
    // Stamps the save with a version, updates it and checks that it reached the current one. The
    // stamp is then removed, so expected texts hold only what the steps changed or kept.
    SaveDocument Migrate(SaveDocument save, int version) {
        save.SetInt("SaveVersion", version);
        UpdateSave(save, m_device->m_prefs);
        EXPECT_EQ(save.GetInt("SaveVersion"), SAVE_VERSION);
        save.DeleteKey("SaveVersion");
        return save;
    }

    // Each test gets its own device, but all migrations within one test share its preferences.
    Device m_device;
};

TEST_F(Migration, EachVersionRunsOnlyTheStepsItNeeds) {
    // From version 4 the shared scores move to keys of their own; the 40 under the Old key is put
    // back, and the mode without such a key starts at 0. From version 1 the 9 moves to the Old
    // key. Versions 8 and 9 mark a boundary: the first still gains the character fields, while the
    // second comes through unchanged.
    const std::tuple<int, const char*, const char*> cases[] = {
        {11, R"({"feedData":"d","feedHash":"h","pushToken":"t","a":1})", R"({"a":1})"},
        {4, R"({"HighScore_COOPERATIVE":50,"HighScore_COOPERATIVE_ZEN":70,"HighScore_COOPERATIVE_Old":40})",
         R"({"HighScore_COOPERATIVE":40,"HighScore_COOPERATIVE_ZEN":0,"HighScore_COOPERATIVE_Old":40,)"
         R"("HighScore_COOPERATIVE_0.9.4":50,"HighScore_COOPERATIVE_ZEN_0.9.4":70})"},
        {1, R"({"FeedState":"2_TutorialData","HighScore_COOPERATIVE":9})",
         R"({"FeedState":"2_TutorialData","HighScore_COOPERATIVE":0,"SingleplayerModeUnlock":1,)"
         R"("HighScore_COOPERATIVE_Old":9})"},
        {8, R"({"UpgradeData":"{\"m_gameModes\":1}"})",
         R"({"UpgradeData":"{\"m_gameModes\":1,\"m_characters\":1,\"m_characterData\":{\"PAVONA\":1}}"})"},
        {9, R"({"UpgradeData":"{\"m_gameModes\":1}","MissionsQueue":"[{}]"})",
         R"({"UpgradeData":"{\"m_gameModes\":1}","MissionsQueue":"[{}]"})"},
    };
    for (const auto& [version, before, after] : cases)
        EXPECT_EQ(Migrate(ParseSave(before), version).GetDocument().Write(), after);
    // The version 11 case dropped the feed data from its save; this shows that it moved to the
    // preferences and was not lost.
    EXPECT_EQ(m_device->m_prefs.GetString(FEED_DATA_KEY), "d");
    EXPECT_EQ(m_device->m_prefs.GetInt(INITIALIZE_NOTIFICATIONS), 1);
}

TEST_F(Migration, TheOldestSaveGetsBackItsLooksScoresAndMissions) {
    PlayerEntry profile;
    profile.m_stats.emplace().MergeStats(StatScope::GAME, {.m_score = 77}, GameMode::COOPERATIVE_ZEN);
    TransactionQueue ledger;
    // The ledger is the only trace of this purchase: the list of looks below does not hold glass.
    ledger.AddTransaction(-3500, "gt_glass_normal");
    SaveDocument old;
    old.SetString(PLAYER_DATA, ToJson(profile));
    // The ledger is written back as the game writes it.
    old.SetString(COIN_TRANSACTION_KEY, "\n " + ToJson(ledger));
    old.SetString(UNLOCKED_COSMETICS_KEY, R"([{"m_id":"default","m_owned":true}])");
    // The same stored 6 must become 26 as a game mode and 16 as an upgrade, so each field is
    // renumbered by its own rule.
    old.SetString(CURRENT_MISSIONS_KEY, R"([{"m_challengeMetadata":{"m_gameMode":6},"m_requiredUpgrade":6}])");

    const SaveDocument save = Migrate(old, 0);
    // The save had no high score key, so the 77 comes from the statistics inside the player
    // record.
    EXPECT_EQ(save.GetLong("HighScore_COOPERATIVE_ZEN"), 77);
    EXPECT_THAT(save.GetString(CURRENT_MISSIONS_KEY), HasSubstr(R"({"m_gameMode":26},"m_requiredUpgrade":16)"));
    std::vector<std::string> owned;
    // A look that is not owned adds an empty text, which makes the comparison below fail. The
    // single default look became a card look and a background, and glass came back from the
    // ledger.
    for (const auto& look : FromJsonValue<CosmeticList>(Json::Parse(save.GetString(UNLOCKED_COSMETICS_KEY))))
        owned.push_back(look->m_owned ? look->GetProductID() : "");
    EXPECT_THAT(owned, testing::ElementsAre("gt_default_normal", "gt_bg_default_normal", "gt_glass_normal"));
    // The white space in front is gone and the entries are the same, so giving the look back cost
    // no coins.
    EXPECT_EQ(save.GetString(COIN_TRANSACTION_KEY), ToJson(ledger));
}

} // namespace
} // namespace glyph
