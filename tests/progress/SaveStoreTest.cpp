/*
 * Checks how progress reaches the disk and comes back: failed writes, timed writes, damaged
 * values, installed saves, resets and recovery. A change is made through one of the device's
 * parts, Update writes what is queued as the clock moves on, and a crash or restart then shows
 * what was really stored. Progress is kept either in the preferences or in a save document, and
 * SetSaveData switches to the document. Several tests also read the log, because the player's own
 * values must stay out of it.
 */
#include "Device.h"
#include "core/Gzip.h"
#include "core/JsonBinary.h"
#include "progress/save/SaveArchive.h"
#include "progress/save/SaveKeys.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

TEST(SaveStore, AWriteThatFailsAtAnyStepLeavesTheOldSaveAndIsTriedAgain) {
    // Two kinds of storage and four failing steps give eight runs, each with a new device.
    for (const bool usesDocument : {false, true}) {
        for (const WriteStep failing : {WriteStep::OPEN, WriteStep::WRITE, WriteStep::SYNC, WriteStep::RENAME}) {
            Device device;
            if (usesDocument)
                device->m_save.SetSaveData({});
            const auto earnAndFail = [&] {
                // The hook refers to this pass's failing step, so it must not outlive the pass;
                // the device that holds it is destroyed first.
                device->m_folder.m_beforeWriteStep = [&](WriteStep step) {
                    if (step == failing)
                        throw std::runtime_error("The disk is full");
                };
                // The write fails inside this call, yet nothing may be thrown to the caller, or
                // the test would fail here.
                device->m_wallet.AddCurrency(7);
            };
            device->m_wallet.AddCurrency(100);
            earnAndFail();
            device.Crash();
            // The 7 never reached the disk, and the old 100 must still be readable.
            EXPECT_EQ(device->m_wallet.GetCoins(), 100);

            earnAndFail();
            // With the hook gone, the queued write only needs time: after five seconds Update
            // tries it again, and 100 + 7 is stored without a further change.
            device->m_folder.m_beforeWriteStep = nullptr;
            device.m_clock.Advance(5s);
            device->Update(0);
            device.Crash();
            EXPECT_EQ(device->m_wallet.GetCoins(), 107);
        }
    }
}

TEST(SaveStore, ThePumpWritesAtMostEveryFiveSecondsAndCountsPlayedTime) {
    Device device;
    device->m_save.SetSaveData({});
    device->m_save.SetString(FEED_HASH_KEY, "cache");
    std::vector<TimeSpan> uploads;
    const auto connection =
        device->m_save.m_onDocumentSaved.Connect([&](const SaveDocument& save, TimeSpan played, bool) {
            // The feed hash belongs to a cache, so the document handed on must not contain it.
            EXPECT_FALSE(save.HasKey(FEED_HASH_KEY));
            uploads.push_back(played);
        });
    for (int second = 1; second <= 30; ++second) {
        device.m_clock.Advance(1s);
        // Saves are asked for in seconds 1 to 7 only. They are written together at 5, and those
        // from 6 and 7 wait until 10. After that nothing is queued, so the remaining twenty
        // seconds write nothing.
        if (second <= 7)
            device->m_save.Save();
        device->Update(1);
    }
    EXPECT_THAT(uploads, testing::ElementsAre(5s, 10s));
    device.Crash();
    // Played time is stored with a save, so the crash loses the seconds after the last write and
    // 10 of the 30 remain.
    EXPECT_EQ(device->m_save.GetPlayedTime(), 10s);
}

TEST(SaveStore, NothingIsReadOrWrittenBeforeTheSaveHasLoaded) {
    const TemporaryFolder folder;
    ManualClock clock;
    RandomSource random(1);
    // The progress is built but never loaded, which is the state these checks need.
    PlayerProgress progress(folder.GetPath() / "data", clock, random);
    EXPECT_THROW(progress.m_wallet.GetCoins(), std::logic_error);
    // The request is remembered but not carried out: writing now would put an empty state over a
    // save that has not been read yet.
    progress.m_save.Save();
    progress.m_save.SaveQueued();
    EXPECT_TRUE(progress.m_save.GetHasQueuedSave());
    EXPECT_TRUE(progress.m_folder.GetFileNames().empty());
}

TEST(SaveStore, ValuesNeverReachTheLog) {
    const LogCapture log;
    Device device;
    // An address is present before the change and another after it, so a log line that shows
    // either document would be caught.
    device->m_save.SetSaveData(ParseSave(R"({"email":"old@example.org"})"));
    device->m_save.SetString("email", "new@example.org");
    device->m_save.SetInt("GamesCount", 4);
    device->m_wallet.SaveShopData();
    device->m_save.SaveQueued();
    const std::vector<std::string> lines = log.Get(LogLevel::INFO);
    // The key, and the number for GamesCount, may be logged; the text value and the whole document
    // are replaced.
    EXPECT_THAT(lines, testing::IsSupersetOf(
                           {"Setting value: email, value: (not logged: the player's own), s_saveData null is False",
                            "Set value, saveData is: (not logged: the player's own)",
                            "Set int GamesCount, 4, saveData is: (not logged: the player's own)",
                            "SaveGameManager.SaveData(): (not logged: the player's own)",
                            "SaveGameManager.Save(), usingPlayerPrefsSave: False, saveData is: (not logged: the "
                            "player's own)"}));
    EXPECT_THAT(lines, testing::Each(testing::Not(HasSubstr("example.org"))));
}

TEST(SaveStore, TheCloudBlobIsReadOnlyWhenItHoldsAWholeObject) {
    // Some keys are left out of the blob, and each pattern has a near miss that must stay, such as
    // one with a letter in front or one without its last part. This keeps the filter from matching
    // too widely.
    const SaveDocument save = ParseSave(R"({"a":1,"en_51_7":"x","xen_51_7":2,"en_51_":3,"feedHash":"h",)"
                                        R"("RV_CappingManager_daily":4,"com.supersonic.sdk":5,"xRV_CappingManager":6,)"
                                        R"("com.supersonic":7})");
    const std::string blob = SerializeSave(save);
    EXPECT_EQ(DeserializeSave(blob)->GetDocument().Write(),
              R"({"a":1,"xen_51_7":2,"en_51_":3,"xRV_CappingManager":6,"com.supersonic":7})");
    // The same bytes are also accepted without compression.
    EXPECT_EQ(DeserializeSave(Decompress(blob))->GetInt("a"), 1);
    // No bytes at all mean an empty save, not a failure.
    EXPECT_TRUE(DeserializeSave("")->GetKeys().empty());
    // Half a blob, compressed text in place of the binary form, and a binary array in place of an
    // object must each give no save.
    for (const std::string& bytes : {blob.substr(0, blob.size() / 2), Compress("{}"), WriteBinaryJson(Json::Array())})
        EXPECT_FALSE(DeserializeSave(bytes).has_value());
}

TEST(SaveStore, WhatCannotBeReadIsCopiedAsideBeforeItIsReplaced) {
    const LogCapture log;
    Device device;
    // Each text opens a bracket and never closes it, so none can be parsed when it is read after
    // the restart.
    device->m_save.SetString(COIN_TRANSACTION_KEY, "{coins");
    device->m_save.SetString(UNLOCKED_COSMETICS_KEY, "[looks");
    device->m_save.SetString(ADVENTURE_PROGRESS_KEY, "{adventure");
    device->m_save.SetString(CURRENT_MISSIONS_KEY, "[missions");
    device->m_folder.WriteBinaryFile(BACKUP_FILE_NAME, "backup");
    device.Restart();
    // Adding coins replaces the unreadable ledger, so the copy has to be made before this write.
    device->m_wallet.AddCurrency(5);
    // An unreadable collection falls back to two looks instead of none.
    EXPECT_EQ(device->m_collection.GetUnlockedCosmetics().size(), 2);
    EXPECT_FALSE(device->m_adventure.GetHasAdventureInProgress());
    EXPECT_TRUE(device->m_missions.GetSavedCurrentMissions().empty());

    // The copy is named after the key with a number at the end, and holds the text unchanged.
    EXPECT_EQ(device->m_folder.ReadTextFile("Damaged_CoinTransactions_1"), "{coins");
    EXPECT_EQ(device->m_folder.ReadTextFile("Damaged_UnlockedCosmetics_1"), "[looks");
    // The collection says why it could not be read, and keeps the player's own text out of the log.
    EXPECT_THAT(log.Get(LogLevel::ERROR),
                testing::Contains(testing::AllOf(testing::StartsWith("CollectionScreen.LoadCollection failed, "),
                                                 testing::EndsWith(", json: (not logged: the player's own)"))));
    EXPECT_THAT(log.Get(LogLevel::ERROR), testing::Each(testing::Not(HasSubstr("[looks"))));
    EXPECT_EQ(device->m_folder.ReadTextFile("Damaged_AdventureProgress_1"), "{adventure");
    EXPECT_EQ(device->m_folder.ReadTextFile("Damaged_MissionsCurrent_1"), "[missions");
    // The backup is a file rather than a stored value, but it is copied aside in the same way.
    EXPECT_EQ(device->m_folder.ReadTextFile("Damaged_Save_Backup.json_1"), "backup");
}

TEST(SaveStore, InstallingASaveKeepsBothLedgersAndTakesItsCollection) {
    Device other(2);
    other->m_wallet.AddCurrency(4000);
    const PlayerCosmetic glass = CosmeticCatalogue::Get().GetCardContainer(CardSkin::GLASS)->MakeCosmetic();
    ASSERT_TRUE(other->m_collection.BuyCosmetic(glass));
    other->m_feed.AddArrayValue(COMPLETED_ENTRY, "tutorial");

    Device device;
    device->m_wallet.AddCurrency(30);
    // Besides showing that none of this is there yet, these calls read the collection and the
    // feed, so the install has to replace state that is already in memory.
    EXPECT_FALSE(device->m_collection.GetIsOwned(glass) || device->m_collection.GetIsCosmeticEquipped(glass) ||
                 device->m_feed.GetHasArrayValue(COMPLETED_ENTRY, "tutorial"));
    device->m_save.SetSaveData(other->m_save.GetCurrentSaveObject());
    // The other device has 500 of its 4000 left after the purchase. Both ledgers are kept, so the
    // sum is 30 + 500 = 530.
    EXPECT_EQ(device->m_wallet.GetCoins(), 530);
    EXPECT_TRUE(device->m_collection.GetIsOwned(glass));
    EXPECT_TRUE(device->m_collection.GetIsCosmeticEquipped(glass));
    EXPECT_TRUE(device->m_feed.GetHasArrayValue(COMPLETED_ENTRY, "tutorial"));
}

TEST(SaveStore, AFullResetIsAFirstRunAndWhatFollowsItIsKept) {
    Device device;
    device->m_analytics.SetAnalyticsConsent(true);
    device->m_experience.Grant({{{ExperienceSource::SCORE, 1000}}});
    ASSERT_TRUE(device->m_shop.BuyUpgrade(UpgradeType::SINGLEPLAYER_HAND_SIZE));
    device->m_folder.WriteTextFile("Save_ZEN.json", "{}");

    device->DeleteAllData();
    // Saving straight after the reset must not bring back the old level from memory.
    device->m_profile.SaveYourPlayerData();
    device.Restart();
    EXPECT_FALSE(device->m_analytics.GetHasConsentKey());
    EXPECT_FALSE(device->m_folder.GetDoesFileExist("Save_ZEN.json"));
    EXPECT_EQ(device->m_wallet.GetCoins(), 0);
    EXPECT_EQ(device->m_wallet.GetUpgradeData(), UpgradeData());
    EXPECT_EQ(device->m_profile.GetPlayerEntry().m_level, 1);

    device->m_wallet.AddCurrency(9);
    // Clearing the cache is not a reset: the 9 coins earned since must survive it and the crash.
    device->DeleteCachedData();
    device.Crash();
    EXPECT_EQ(device->m_wallet.GetCoins(), 9);
}

TEST(SaveStore, MovingBackToThePreferencesKeepsWholeValuesAndDeviceSettings) {
    Device device;
    device->m_prefs.SetFloat("sfxVolume", 0.25f);
    device->m_prefs.SetInt("Stale", 1);
    // Stale is not in the save and is removed. The volume is a setting of this device, so 0.25
    // stays. Big is 2 to the 40th plus 1, which neither a 32-bit integer nor a float can hold
    // exactly.
    device->m_save.MigrateSaveBackToPlayerPrefs(
        ParseSave(R"({"PreferredTime":2.5,"Big":1099511627777,"sfxVolume":1})"));
    device.Crash();
    EXPECT_EQ(device->m_save.GetPlayerPrefsObject().GetDocument().Write(),
              R"({"sfxVolume":0.25,"PreferredTime":2.5,"Big":1099511627777})");
}

TEST(SaveStore, RecoveryReadsTheBackupAndTheConflictFiles) {
    Device device;
    const DateTime time = DateTime::FromUtc(2026, 3, 7, 9, 30);
    // The month has no leading zero, while the day and the time have two digits.
    EXPECT_EQ(GetConflictFileName("Local", time), "SaveMerge_Local_2026-3-07--09-30-00");
    SaveBinaryData(device->m_folder, ParseSave(R"({"AdventureStars":5})"), BACKUP_FILE_NAME);
    SaveBinaryData(device->m_folder, ParseSave(R"({"GamesCount":9,"pet":"cat"})"), GetConflictFileName("Cloud", time));
    SaveBinaryData(device->m_folder, ParseSave(R"({"GamesCount":3,"pet":"dog"})"), GetConflictFileName("Local", time));
    // The count is the largest of 1, 9 and 3, and the stars come from the backup alone. Texts
    // cannot be ranked that way: both conflict files name a pet, and the one from the Cloud file
    // is kept.
    EXPECT_EQ(device->m_save.RecoverSaves(ParseSave(R"({"GamesCount":1})")).GetDocument().Write(),
              R"({"GamesCount":9,"name":"Merged Save","AdventureStars":5,"pet":"cat"})");
}

} // namespace
} // namespace glyph
