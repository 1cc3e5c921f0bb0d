#include "Device.h"
#include "core/Service.h"
#include "progress/save/SaveKeys.h"
#include "support/LogCapture.h"

namespace glyph {
namespace {

using enum UpgradeType;

class CloudSaves : public OnlineTest {
protected:
    // Both start from 100 coins, and then neither hears of the other.
    void PlayApart() {
        const auto phone = Launch("phone");
        phone->m_progress.m_wallet.AddCurrency(100);
        phone->Save();
        const auto tablet = Launch("tablet");
        ASSERT_EQ(tablet->m_hub.m_account.GetUserID(), phone->m_hub.m_account.GetUserID());
        ASSERT_EQ(tablet->m_progress.m_wallet.GetCoins(), 100);

        Earn(*phone, 20, 3, 1);
        Earn(*tablet, 7, 2, 4);
    }
    void Earn(Device& device, int coins, int cascadeLevel, int handLevel) {
        m_clock.Advance(std::chrono::minutes(1));
        Wallet& wallet = device.m_progress.m_wallet;
        wallet.AddCurrency(coins);
        wallet.AddCurrency(1000, "a gift that both claim");
        wallet.SetUpgradeLevel(CASCADE_BONUS, cascadeLevel);
        wallet.SetUpgradeLevel(COOP_HAND_SIZE, handLevel);
        device.Save();
    }
    static void ExpectEverythingOnce(const Device& device) {
        const Wallet& wallet = device.m_progress.m_wallet;
        EXPECT_EQ(wallet.GetCoins(), 1127);
        EXPECT_EQ(wallet.GetUpgradeLevel(CASCADE_BONUS), 3);
        EXPECT_EQ(wallet.GetUpgradeLevel(COOP_HAND_SIZE), 4);
    }
};

TEST_F(CloudSaves, TwoDevicesEndWithEveryCoinOnceAndTheLargerLevels) {
    const LogCapture log;
    PlayApart();
    for (const char* folder : {"phone", "tablet", "phone", "new"}) {
        SCOPED_TRACE(folder);
        ExpectEverythingOnce(*Launch(folder));
    }
    EXPECT_THAT(log.GetErrors(), testing::IsEmpty());
    EXPECT_THAT(log.Get(LogLevel::INFO), Each(Not(testing::HasSubstr("a gift"))));
}

// Each step of finding, reading and writing the save is logged, but not the save itself nor whose it is.
TEST_F(CloudSaves, TheFirstSaveIsLoggedFromCreationToEveryWrite) {
    using testing::Contains;
    using testing::MatchesRegex;
    const LogCapture log;
    const auto phone = Launch("phone");
    phone->m_progress.m_wallet.AddCurrency(100);
    phone->Save();

    const std::vector<std::string> infos = log.Get(LogLevel::INFO);
    for (const std::string expected : {
             "Initialize Save called!",
             "SaveGameManager.Initialize(), saves count is: 0, userID is: (not logged: the player's own)",
             "Given game is null, potentially it's new",
             "Save file had no conflicts, loading",
             "Empty save loaded!",
             "LoadSaveData, committing save: SUCCESS",
             "OnSavedGameWritten status: SUCCESS",
         })
        EXPECT_THAT(infos, Contains(expected));
    EXPECT_THAT(infos, Contains(MatchesRegex("Save file Save_.+ isOpen: true")));
    EXPECT_THAT(infos, Contains(MatchesRegex("Attempting to save game, metaData is: Save_.+, SignInCompleted: true")));
    EXPECT_THAT(infos, Contains(MatchesRegex("Attempting to save game, isOpen: true, resolveConflicts: (true|false), "
                                             "playTime: .+, blockers: \\(false,false,(true|false)\\)")));
    EXPECT_THAT(infos, Each(Not(testing::HasSubstr("Load data is:"))));

    // Read again on another device, the save is no longer empty, and its contents stay out of the log.
    const LogCapture again;
    Launch("tablet");
    EXPECT_THAT(again.Get(LogLevel::INFO), Contains("Load data is: (not logged: the player's own)"));
    EXPECT_THAT(again.Get(LogLevel::INFO), Contains(MatchesRegex("Has no current save \\(\\), loading: Save_.+")));
}

TEST_F(CloudSaves, AMergeThatCannotBeCommittedIsKept) {
    PlayApart();
    const auto device = Install("new");
    device->m_http.m_losing = "Saves/Commit";
    const LogCapture log;
    device->SignIn();
    ASSERT_GT(device->m_http.m_lostCount, 0);
    ExpectEverythingOnce(*device);
    // By the failure, the save that was being followed, and the one that was written. A service that gives no answer
    // is no fault of the game's: that is a warning, and said once however often it happens, until a write gets through.
    EXPECT_THAT(log.GetErrors(), testing::IsEmpty());
    const auto unreachable =
        testing::MatchesRegex("SaveGameManager:OnSavedGameWritten:Error:TIMEOUT_ERROR:FileName:.*Save.+");
    EXPECT_THAT(log.Get(LogLevel::WARNING), testing::Contains(unreachable).Times(1));
    EXPECT_THAT(log.Get(LogLevel::WARNING), testing::Contains("Failed to save game after opening it: TIMEOUT_ERROR"));
    device->Save();
    EXPECT_THAT(log.Get(LogLevel::WARNING), testing::Contains(unreachable).Times(1));
    device->m_http.m_losing.reset();
    device->Save();
    device->m_http.m_losing = "Saves/Commit";
    device->Save();
    EXPECT_THAT(log.Get(LogLevel::WARNING), testing::Contains(unreachable).Times(2));
    EXPECT_THAT(log.Get(LogLevel::INFO), testing::Contains("Save file had conflicts, trying to resolve"));
}

// A write that fails in a way the platform does not name is logged, ends, and leaves the next save to write it all.
TEST_F(CloudSaves, AWriteThatThrowsIsLoggedAndTheNextSaveWritesEverything) {
    const auto phone = Launch("phone");
    phone->m_savedGames.m_breakingCommits = 1;
    const LogCapture log;
    phone->m_progress.m_wallet.AddCurrency(100);
    phone->Save();
    ASSERT_EQ(phone->m_savedGames.m_breakingCommits, 0);
    EXPECT_THAT(log.GetErrors(),
                testing::ElementsAre("Error when serializing and commiting save file: the save is too large"));
    EXPECT_FALSE(phone->m_hub.m_account.GetCloudSave()->GetIsSaving());

    phone->m_progress.m_wallet.AddCurrency(5);
    phone->Save();
    EXPECT_EQ(Launch("tablet")->m_progress.m_wallet.GetCoins(), 105);
}

// A save larger than the service keeps is refused as bad input, which the game expects: it is said once as a warning
// until a write gets through, and the next save that fits is written.
TEST_F(CloudSaves, ASaveTooLargeToKeepIsSaidOnceAndTheNextThatFitsIsWritten) {
    const auto phone = Launch("phone");
    SaveGameManager& save = phone->m_progress.m_save;
    std::string noise;
    for (int letter = 0; letter < (400 << 10); ++letter)
        noise += static_cast<char>('a' + phone->m_random.Range(0, 26));
    const LogCapture log;
    save.SetString("noise", noise);
    for (int write = 0; write < 3; ++write) {
        m_clock.Advance(std::chrono::minutes(1));
        phone->Save();
    }
    const auto refused =
        testing::MatchesRegex("SaveGameManager:OnSavedGameWritten:Error:BAD_INPUT_ERROR:FileName:.*Save.+");
    EXPECT_THAT(log.GetErrors(), testing::IsEmpty());
    EXPECT_THAT(log.Get(LogLevel::WARNING), testing::Contains(refused).Times(1));

    save.DeleteKey("noise");
    phone->m_progress.m_wallet.AddCurrency(100);
    phone->Save();
    EXPECT_EQ(Launch("tablet")->m_progress.m_wallet.GetCoins(), 100);
    save.SetString("noise", noise);
    phone->Save();
    EXPECT_THAT(log.Get(LogLevel::WARNING), testing::Contains(refused).Times(2));
    EXPECT_THAT(log.GetErrors(), testing::IsEmpty());
}

// A save asked for while a write is in flight is written after it, and of several only the last: the one asked for
// as the game quits is never lost.
TEST_F(CloudSaves, ASaveAskedForDuringAWriteIsWrittenAfterItAndTheLastWins) {
    const auto phone = Launch("phone");
    Wallet& wallet = phone->m_progress.m_wallet;
    int commits = 0;
    phone->m_http.m_rewriting = {"Saves/Commit", [&](std::string text) {
                                     ++commits;
                                     return text;
                                 }};
    for (const int coins : {1, 2, 4}) {
        wallet.AddCurrency(coins);
        phone->m_progress.WriteEverything();
        ASSERT_TRUE(phone->m_hub.m_account.GetCloudSave()->GetIsSaving());
    }
    phone->Settle();
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(Launch("tablet")->m_progress.m_wallet.GetCoins(), 7);
}

Routine WriteRubbish(SavedGames& saves) {
    const std::vector<SavedGame> all = co_await saves.FetchAll();
    const std::string rubbish = "rubbish";
    co_await saves.Commit(all.at(0), rubbish, std::nullopt);
}

TEST_F(CloudSaves, ASaveThatCannotBeDecodedIsKeptInAFile) {
    const auto phone = Launch("phone");
    phone->m_hub.StartRoutine(WriteRubbish(phone->m_hub.m_platform.m_savedGames));
    phone->Settle();
    EXPECT_EQ(Launch("tablet")->m_progress.m_folder.ReadTextFile("Damaged_CloudSave_1"), "rubbish");
}

TEST_F(CloudSaves, LoggingInByEmailBringsTheInstallationToThatPlayer) {
    const auto phone = Launch("phone");
    phone->m_progress.m_wallet.AddCurrency(100);
    phone->Save();
    Account& ada = phone->m_hub.m_account;
    ASSERT_EQ(phone->Await([&](auto done) { ada.CreateAccount("Ada", "ada@example.org", "hunter22", done); }), true);

    auto tablet = Launch("tablet", "other");
    tablet->m_progress.m_wallet.AddCurrency(5);
    Account& other = tablet->m_hub.m_account;
    EXPECT_EQ(tablet->Await([&](auto done) { other.LogIn("ada@example.org", "hunter23", done); }), false);
    EXPECT_NE(other.GetUserID(), ada.GetUserID());
    EXPECT_EQ(tablet->Await([&](auto done) { other.LogIn("Ada@example.org", "hunter22", done); }), true);
    tablet.reset();

    tablet = Launch("tablet", "other");
    EXPECT_EQ(tablet->m_hub.m_account.GetUserID(), ada.GetUserID());
    EXPECT_EQ(tablet->m_hub.m_account.GetDisplayName(), "Ada");
    EXPECT_EQ(Launch("new")->m_progress.m_wallet.GetCoins(), 105);
}

// Answers the first asker with its first save, or closes when told to.
struct FirstSavePicker final : SavePicker {
    void PickSave(std::string_view, std::vector<SavedGame> saves, Callback onPicked) override {
        onPicked(m_closes || saves.empty() ? std::nullopt : std::optional(saves.front()));
    }
    bool m_closes = false;
};

TEST_F(CloudSaves, ThePlayersChoiceOfSaveIsLoggedWhetherOrNotOneWasChosen) {
    const auto phone = Launch("phone");
    ASSERT_NE(phone->m_hub.m_account.GetCloudSave(), nullptr);
    FirstSavePicker picker;
    const Service<SavePicker> offered(picker);
    const auto choose = [&] {
        const LogCapture log;
        phone->m_hub.m_account.GetCloudSave()->SelectSave();
        phone->Settle();
        return log.Get(LogLevel::INFO);
    };
    const std::string chosen = phone->m_progress.m_prefs.GetString(CURRENT_FILE_KEY);
    EXPECT_THAT(choose(), testing::Contains("SettingsScreen Save game selected: SavedGameSelected, " + chosen));
    picker.m_closes = true;
    EXPECT_THAT(choose(), testing::Contains("SettingsScreen Save game selected: UserClosedUI, "));
}

} // namespace
} // namespace glyph
