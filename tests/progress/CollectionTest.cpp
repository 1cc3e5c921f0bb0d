/*
 * Checks how cosmetics are bought, converted from an old save and offered as daily deals, on a
 * Device whose clock and disk the test controls. Purchases are followed by a crash, so only what
 * was already written counts. The deals are asked for again after restarts and at the edges of a
 * day, to show that a set depends on the day and not on the run.
 */
#include "Device.h"
#include "progress/save/SaveKeys.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using namespace std::chrono_literals;

// Keeps the order of the list, so comparing two results also compares their order.
std::vector<std::string> GetProductIDs(const CosmeticList& list) {
    std::vector<std::string> ids;
    std::ranges::transform(list, std::back_inserter(ids), &Cosmetic::GetProductID);
    return ids;
}

TEST(Collection, APurchaseAndItsPaymentReachTheDiskTogether) {
    Device device;
    const CosmeticContainer& skin = *CosmeticCatalogue::Get().GetCardContainer(CardSkin::ROBOT);
    const PlayerCosmetic robot = skin.MakeCosmetic();
    // One coin short of the price, so the refusal below is tested at the exact limit.
    device->m_wallet.AddCurrency(robot.GetCoinsPrice() - 1);
    EXPECT_FALSE(device->m_collection.BuyCosmetic(robot));
    EXPECT_FALSE(device->m_collection.GetIsCosmeticUnlocked(robot));

    device->m_wallet.AddCurrency(1);
    EXPECT_TRUE(device->m_collection.BuyCosmetic(robot));
    // The payment and the skin must both be on disk when BuyCosmetic returns. If only one were,
    // the player would have lost the coins or got the skin for nothing.
    device.Crash();
    EXPECT_EQ(device->m_wallet.GetCoins(), 0);
    EXPECT_TRUE(device->m_collection.GetIsCosmeticEquipped(skin));
    EXPECT_FALSE(device->m_collection.GetSameCosmetic(robot)->m_used);
    EXPECT_FLOAT_EQ(device->m_collection.GetUnlockPercentage(skin), 1.0f / 6);
}

TEST(Collection, AnOldListIsConvertedAndTidied) {
    Device device;
    // Of the five entries, the three for glass become one and the odd one falls away. The default
    // background is in the result although the list lacks it, and the order is not that of the
    // list.
    device->m_save.SetString(UNLOCKED_COSMETICS_KEY, R"([
        {"m_id":"brick","m_cardSkin":10}, {"m_id":"glass","m_cardSkin":2}, {"m_id":"odd","m_cosmeticColourEffect":9},
        {"m_id":"glass","m_cardSkin":2,"m_owned":true}, {"m_id":"glass","m_cardSkin":2}])");
    EXPECT_THAT(GetProductIDs(device->m_collection.GetUnlockedCosmetics()),
                testing::ElementsAre("gt_glass_normal", "gt_bg_default_normal", "gt_brick_normal"));
    EXPECT_EQ(device->m_save.GetInt("upgradedCollection"), 1);
}

TEST(DailyDeals, EachDayHasOneSetOfThreeSkins) {
    Device device;
    device.m_clock.m_utcOffset = -5h;
    // With an offset of five hours behind UTC, 05:00 UTC is midnight at the player's place, so
    // each round of the loop starts exactly with a local day.
    device.m_clock.m_now = DateTime::FromUtc(2026, 12, 18, 5);
    const auto getDeals = [&] {
        device->m_profile.SetIdentity("player-1", "");
        return device->m_dailyDeals.RefreshDailyDeals();
    };

    std::set<std::vector<std::string>> sets;
    for (int day = 1; day <= 8; ++day) {
        EXPECT_EQ(device->m_dailyDeals.GetNotificationCount(), 1);
        const CosmeticList deals = getDeals();
        std::set<const CosmeticProperties*> skins;
        for (const auto& deal : deals)
            skins.insert(CosmeticCatalogue::Get().GetCosmeticProperties(*deal));
        EXPECT_EQ(skins.size(), 3);
        // One of the skins has to be a desired one only during the first DESIRED_COUNT days.
        EXPECT_TRUE(day > DailyDeals::DESIRED_COUNT || std::ranges::any_of(skins, &CosmeticProperties::GetIsDesired));
        sets.insert(GetProductIDs(deals));

        device.Restart();
        device.m_clock.Advance(24h - 1s);
        // Asked before the deals are fetched again, so it shows that having seen them is
        // remembered across the restart up to the last second of the day.
        EXPECT_EQ(device->m_dailyDeals.GetNotificationCount(), 0);
        EXPECT_EQ(device->m_dailyDeals.GetRefreshText(), "New deals will appear in 0:00:01");
        EXPECT_EQ(GetProductIDs(getDeals()), GetProductIDs(deals)) << "day " << day;
        device.m_clock.Advance(1s);
    }
    EXPECT_EQ(sets.size(), 8);
}

TEST(DailyDeals, LevelTenBringsAGiftAndLaterLevelsSeldomDo) {
    Device device;
    EXPECT_EQ(device->m_dailyDeals.GetRandomPlayerCosmetic(9), nullptr);
    const auto gift = device->m_dailyDeals.GetRandomPlayerCosmetic(10);
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(gift->m_onSale);
    int gifts = 0;
    for (int level = 11; level <= 1010; ++level)
        gifts += device->m_dailyDeals.GetRandomPlayerCosmetic(level) != nullptr;
    // A thousand levels with about one gift in twenty; anything from 30 to 70 passes.
    EXPECT_NEAR(gifts, 50, 20);
}

} // namespace
} // namespace glyph
