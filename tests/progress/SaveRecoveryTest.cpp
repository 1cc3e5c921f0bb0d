/*
 * Rebuilds a player's progress from the server's list of games and checks that it only ever adds
 * to what the device holds. The list is first read into game metadata, and recovery then looks
 * through those games for the player's own entries.
 */
#include "progress/save/SaveRecovery.h"

#include "Device.h"
#include "core/Record.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace glyph {
namespace {

// The player sits second, behind a partner, so the right entry has to be found by id and not by
// place.
Json ListGame(const char* userID, int level, int turnUpgrades) {
    PlayerEntry player(userID, "Name");
    player.m_level = level;
    player.m_upgradeData.m_turnCount = turnUpgrades;
    GameMetaData game;
    game.m_players = {PlayerEntry("partner", "Partner"), player};
    return Json::Object{{"gameMetaData", ToJsonValue(game)}};
}

TEST(SaveRecovery, TakesTheBestOfYourOwnEntriesAndLosesNothing) {
    const LogCapture log;
    Device device;
    device->m_profile.SetIdentity("me", "Me");
    device->m_profile.SaveYourPlayerData();
    device->m_wallet.SetUpgradeLevel(UpgradeType::BEST_WORD_HINT, 3);
    device->m_wallet.AddCurrency(100);
    device->m_wallet.SpendCurrency(30);

    const Json list(Json::Object{{"gameIds", Json::Array{ListGame("me", 14, 1), Json::Object{{"gameMetaData", 7}},
                                                         ListGame("me", 9, 2), ListGame("stranger", 50, 4)}}});
    const auto games = GetMetaDataFromList(list.Write());
    // The entry whose metadata is a number is skipped, which leaves three of four.
    EXPECT_EQ(games.size(), 3u);
    EXPECT_TRUE(GetMetaDataFromList("").empty());

    RecoverProgress(*device.operator->(), games);
    // Crashing at once shows that the recovered values were already written.
    device.Crash();
    // Each value takes its own best: level 14 from one game and 2 turn upgrades from another. The
    // stranger's 50 and 4 are ignored, and the local hint level of 3 and 100 - 30 = 70 coins stay.
    EXPECT_EQ(device->m_profile.GetPlayerEntry().m_level, 14);
    EXPECT_EQ(device->m_wallet.GetUpgradeLevel(UpgradeType::TURN_COUNT_SINGLEPLAYER), 2);
    EXPECT_EQ(device->m_wallet.GetUpgradeLevel(UpgradeType::BEST_WORD_HINT), 3);
    EXPECT_EQ(device->m_wallet.GetCoins(), 70);
}

} // namespace
} // namespace glyph
