/*
 * Tests the economy from the bottom up: the ledger of coin transactions, the wallet that saves it
 * along with the upgrade levels, the shop that spends from the wallet, and the experience that
 * pays coins into it. What ties them together is that a booking's id counts once, however often it
 * is added, folded, saved or merged with another device's. Tests that care about the disk use
 * Device::Crash, which keeps only what was already written, and fetch wallet and shop through the
 * device again afterwards.
 */
#include "Device.h"
#include "core/Record.h"
#include "progress/economy/UpgradePowerText.h"
#include "progress/save/SaveKeys.h"
#include "progress/save/SaveRecords.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using enum UpgradeType;

TEST(Ledger, FoldingKeepsEveryCoinAndEveryId) {
    TransactionQueue ledger;
    char id = 'a';
    for (const int amount : {30, 5, 15, 5, 15, 5}) {
        ledger.AddTransaction(amount, {id++});
        // Folding after each booking means that later ones join groups which already exist. The
        // three fives become a group worth 15 and the two fifteens one worth 30, while the lone 30
        // stays as it is: 30 + 15 + 30 = 75.
        ledger.CollapseTransactions();
    }
    EXPECT_EQ(ledger.GetBalance(), 75);
    // "b" now exists only inside a group, and must still be refused.
    EXPECT_FALSE(ledger.AddTransaction(5, "b"));
    EXPECT_EQ(ToJson(JsonClone(ledger)),
              R"({"m_transactions":[{"$type":"IntTransaction","m_value":30,"m_id":"a"},)"
              R"({"$type":"CollapsedIntTransaction","m_collapsedIDs":["d","b","f"],"m_baseValue":5,"m_value":15,)"
              R"("m_id":"Group_5","m_added":true},)"
              R"({"$type":"CollapsedIntTransaction","m_collapsedIDs":["e","c"],"m_baseValue":15,"m_value":30,)"
              R"("m_id":"Group_15","m_added":true}]})");
}

// Runs random steps on two ledgers and compares each with a plain map of ids to amounts. A seed
// fixes the whole run, so the seed and step in the message are enough to repeat a failure.
TEST(Ledger, TwoDevicesEarningSpendingFoldingAndMergingNeverGainOrLoseACoin) {
    for (uint64_t seed = 0; seed < 200; ++seed) {
        RandomSource random(seed);
        TransactionQueue ledgers[2];
        // What each device has heard of, by id.
        std::map<std::string, int> truths[2];
        for (int step = 0; step < 80; ++step) {
            const int side = random.Range(0, 2);
            // Range leaves out its upper end. Kinds 0 to 2 book, 3 folds and 4 merges.
            const int kind = random.Range(0, 5);
            if (kind <= 2) {
                // A small number stands for something that both devices may book, always at the one amount.
                const int number = kind == 0 ? random.Range(0, 12) : 100 + step;
                // The amount follows from the number alone, so an id has the same amount on both
                // sides: 2 and 102 both give 30. Numbers from 100 up are used once per run, as
                // they contain the step.
                const int amount = std::array{5, 15, 30, -10}[number % 4];
                const std::string id = std::to_string(number);
                // The map accepts an id exactly when it is new, which is what the ledger's answer
                // has to match.
                ASSERT_EQ(ledgers[side].AddTransaction(amount, id), truths[side].emplace(id, amount).second);
            } else if (kind == 3) {
                ledgers[side].CollapseTransactions();
            } else {
                // Merges in one direction only and from a copy, so the other ledger stays as it
                // was and the two may differ for many steps.
                ledgers[side].ResolveTransactions(JsonClone(ledgers[1 - side]));
                truths[side].insert(truths[1 - side].begin(), truths[1 - side].end());
            }
            int balance = 0;
            for (const auto& [id, amount] : truths[side])
                balance += amount;
            ASSERT_EQ(ledgers[side].GetBalance(), balance) << "seed " << seed << ", step " << step;
        }
    }
}

TEST(Wallet, BooksAnIdOnceAndNeverOverspends) {
    Device device;
    Wallet& wallet = device->m_wallet;
    // The id is what makes a booking unique: a second "gift" is refused, and so is a booking with
    // an empty id.
    EXPECT_TRUE(wallet.AddCurrency(50, "gift"));
    EXPECT_FALSE(wallet.AddCurrency(50, "gift"));
    EXPECT_FALSE(wallet.AddCurrency(50, ""));
    EXPECT_FALSE(wallet.SpendCurrency(51));
    EXPECT_FALSE(wallet.SpendCurrency(-1));
    // All at one instant, so that some draw the same id.
    for (int count = 0; count < 50; ++count)
        ASSERT_TRUE(wallet.SpendCurrency(1));
    device.Restart();
    // Each of the fifty spendings must have been saved as its own booking, or coins would come
    // back here.
    EXPECT_EQ(device->m_wallet.GetCoins(), 0);
}

TEST(Wallet, AHandMadeLedgerIsKeptAsideAndCountsEachBookingOnce) {
    const std::string forged =
        R"({"m_transactions":[{"$type":"IntTransaction","m_value":500000,"m_id":"gift"},)"
        R"({"$type":"IntTransaction","m_value":500000,"m_id":"gift"},)"
        R"({"$type":"CollapsedIntTransaction","m_collapsedIDs":["a","b"],"m_baseValue":10,"m_value":20,"m_id":"Group_10"},)"
        R"({"$type":"CollapsedIntTransaction","m_collapsedIDs":["c"],"m_baseValue":10,"m_value":10,"m_id":"Group_10"},)"
        R"({"$type":"CollapsedIntTransaction","m_collapsedIDs":["d"],"m_baseValue":5,"m_value":999,"m_id":"Group_5"},)"
        R"({"$type":"IntTransaction","m_value":7},{"$type":"IntTransaction","m_value":7}]})";
    Device device;
    // Restart quits in good order first, so the forged text reaches the disk and is read by the
    // next run.
    device->m_save.SetString(COIN_TRANSACTION_KEY, forged);
    device.Restart();
    // The repeated gift counts once. The two groups of ten hold a, b and c, which makes 30. The
    // group of five claims 999 but has one id, so it counts 5. The two entries without an id count
    // 7 each.
    EXPECT_EQ(device->m_wallet.GetCoins(), 500000 + 30 + 5 + 7 + 7);
    // The text is kept exactly as found, before the repaired ledger takes its place.
    EXPECT_EQ(device->m_folder.ReadTextFile("Damaged_CoinTransactions_1"), forged);
    // The entries without an id keep the ones that they were given.
    const auto getIDs = [&] {
        auto ids = DeserializeObject<TransactionQueue>(device->m_save.GetString(COIN_TRANSACTION_KEY))->GetBookedIDs();
        std::ranges::sort(ids);
        return ids;
    };
    const std::vector<std::string> ids = getIDs();
    // Gift, a, b, c, d, and one new id for each of the two entries that had none.
    EXPECT_EQ(ids.size(), 7);
    device.Restart();
    EXPECT_EQ(getIDs(), ids);
    EXPECT_EQ(device->m_wallet.GetCoins(), 500000 + 30 + 5 + 7 + 7);
    // The repaired ledger must pass as sound on the next start; a second file would mean that it
    // is repaired over and over.
    EXPECT_FALSE(device->m_folder.GetDoesFileExist("Damaged_CoinTransactions_2"));

    // A sound ledger is left as it was.
    device->m_wallet.AddCurrency(3);
    const std::string sound = device->m_save.GetString(COIN_TRANSACTION_KEY);
    device.Restart();
    EXPECT_EQ(device->m_save.GetString(COIN_TRANSACTION_KEY), sound);
    EXPECT_FALSE(device->m_folder.GetDoesFileExist("Damaged_CoinTransactions_2"));
}

TEST(Wallet, ASaveFromBeforeTheLedgerKeepsItsPlainBalance) {
    Device device;
    // With no ledger in the save, the wallet goes on counting in the plain number, and adding
    // coins must not start a ledger beside it.
    device->m_save.SetInt("Currency", 500);
    device->m_wallet.AddCurrency(100);
    EXPECT_EQ(device->m_save.GetInt("Currency"), 600);
    EXPECT_FALSE(device->m_save.HasKey(COIN_TRANSACTION_KEY));
}

TEST(Wallet, ALevelIsStoredBeforeAnyoneIsTold) {
    Device device;
    bool wasUnlocked = false;
    // The listener reads the level back while it is being told, so it sees the new value only if
    // that is stored first.
    const auto connection =
        device->m_wallet.m_onChanged.Connect([&] { wasUnlocked = device->m_wallet.GetIsAdvancedModeUnlocked(); });
    device->m_wallet.SetUpgradeLevel(GAME_MODE_ADVANCED, 1);
    EXPECT_TRUE(wasUnlocked);

    // This upgrade also sets a second key of its own in the save.
    device->m_wallet.SetUpgradeLevel(HIGHLIGHTS, 1);
    EXPECT_EQ(device->m_save.GetInt("HighlightsUnlock"), 1);
    EXPECT_EQ(device->m_save.GetInt(START_HIGHLIGHT_KEY), 1);
}

TEST(Wallet, AnyUpgradeRecordReadsAndWritesTheUnlocksThatTheSaveKeeps) {
    // Created before the device, so that errors logged while it starts are caught as well.
    const LogCapture log;
    Device device;
    UpgradeData record;
    record.SetUpgradeLevel(DICTIONARY, 1);
    record.SetUpgradeLevel(DAILY_MODE, 2);
    EXPECT_EQ(device->m_save.GetInt("DictionaryUnlock"), 1);
    EXPECT_EQ(device->m_wallet.GetUpgradeLevel(DAILY_MODE), 2);
    device->m_wallet.SetUpgradeLevel(ADVENTURE_MODE, 1);
    EXPECT_EQ(UpgradeData().GetUpgradeLevel(ADVENTURE_MODE), 1);
    // A fresh record equals one that was written to, because these levels live in the save and not
    // in the record.
    EXPECT_EQ(record, UpgradeData());
    EXPECT_TRUE(log.GetErrors().empty());
}

// As after signing into an account whose save came from another device.
TEST(Wallet, ReloadedTakesTheSavesLevelsAndKeepsTheHigherOfEach) {
    Device device;
    Wallet& wallet = device->m_wallet;
    wallet.SetUpgradeLevel(GAME_MODE_ADVANCED, 1);
    UpgradeData other;
    other.SetUpgradeLevel(BEST_WORD_HINT, 2);
    // Written to the save directly, past the wallet, which goes on using the levels it has already
    // read.
    StoreRecord(device->m_save, SHOP_UPGRADE_DATA_KEY, other);
    ASSERT_EQ(wallet.GetUpgradeLevel(BEST_WORD_HINT), 0) << "read once, and held";

    int told = 0;
    const auto connection = wallet.m_onChanged.Connect([&] { ++told; });
    wallet.ReloadShopData();
    // One call for the whole reload, not one for each level that changed.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(wallet.GetUpgradeLevel(BEST_WORD_HINT), 2);
    EXPECT_EQ(wallet.GetUpgradeLevel(GAME_MODE_ADVANCED), 1);
}

TEST(Wallet, TheUnlocksThatTheSaveKeepsAreReadAndWrittenBeforeItHasLoaded) {
    const LogCapture log;
    TemporaryFolder folder;
    ManualClock clock;
    RandomSource random(1);
    // Built by hand because a Device calls Initialize on its save at once, and this test needs the
    // time before that.
    PlayerProgress progress(folder.GetPath() / "data", clock, random);
    ASSERT_FALSE(progress.m_save.GetHasFinishedLoadingSave());

    EXPECT_EQ(UpgradeData().GetUpgradeLevel(DICTIONARY), 0);
    // Set on one temporary record and read from another, so the level can only have come from the
    // save.
    UpgradeData().SetUpgradeLevel(HIGHLIGHTS, 2);
    EXPECT_EQ(UpgradeData().GetUpgradeLevel(HIGHLIGHTS), 2);
    // The key is a plain switch: it is 1 here at level 2, just as it is at level 1.
    EXPECT_EQ(progress.m_save.GetInt(START_HIGHLIGHT_KEY), 1);
    EXPECT_TRUE(log.GetErrors().empty());
    // The shop's own levels still wait for the save.
    EXPECT_THROW(progress.m_wallet.GetUpgradeLevel(HIGHLIGHTS), std::logic_error);
}

TEST(UpgradeShop, TheTutorialPaysForExactlyItsPurchase) {
    Device device;
    UpgradeShop& shop = device->m_shop;
    EXPECT_TRUE(shop.GetShouldPlayTutorial());
    EXPECT_FALSE(shop.BuyUpgrade(SINGLEPLAYER_MODE));
    // Returns the number of coins granted, which is exactly the price. The second call must grant
    // nothing, or the tutorial could be repeated for coins.
    EXPECT_EQ(shop.GrantTutorialCoins(), shop.GetUpgradeCost(SINGLEPLAYER_MODE));
    EXPECT_EQ(shop.GetNotificationCount(), 1);
    EXPECT_EQ(shop.GrantTutorialCoins(), 0);
    EXPECT_TRUE(shop.BuyUpgrade(SINGLEPLAYER_MODE));

    device.Crash();
    EXPECT_EQ(device->m_wallet.GetCoins(), 0);
    EXPECT_FALSE(device->m_shop.GetShouldPlayTutorial());
    // -1 is the answer when there is no further level to buy.
    EXPECT_EQ(device->m_shop.GetUpgradeCost(SINGLEPLAYER_MODE), -1);
}

// The counts weigh the whole table against the coins at once, and must agree with asking upgrade by upgrade.
TEST(UpgradeShop, TheBadgesCountWhatCanBeBoughtAsTheCoinsAndTheCharactersUpgradeChange) {
    Device device;
    UpgradeShop& shop = device->m_shop;
    // The slow count to compare with: it asks the shop about each upgrade in turn. No category
    // means all of them.
    const auto countOneByOne = [&](std::optional<UpgradeCategory> category) {
        return std::ranges::count_if(UpgradeTable::Get().m_upgradeContainers, [&](const UpgradeContainer& upgrade) {
            return (!category || upgrade.GetCategory() == *category) && shop.GetCanUpgrade(upgrade.m_upgradeType);
        });
    };
    std::vector<int> counts;
    for (const int coins : {0, 100, 1'000, 1'000'000}) {
        // Adds only the difference, which is not negative because the amounts rise from case to
        // case.
        device->m_wallet.AddCurrency(coins - device->m_wallet.GetCoins());
        ASSERT_EQ(device->m_wallet.GetCoins(), coins);
        for (const int charactersLevel : {0, 1}) {
            device->m_wallet.SetUpgradeLevel(CHARACTERS, charactersLevel);
            for (const auto category : {std::optional<UpgradeCategory>(), std::optional(UpgradeCategory::UPGRADE),
                                        std::optional(UpgradeCategory::CHARACTER)}) {
                EXPECT_EQ(shop.GetNotificationCount(category), countOneByOne(category)) << coins;
                counts.push_back(shop.GetNotificationCount(category));
            }
        }
    }
    EXPECT_EQ(counts.front(), 0);
    // With all the coins, the characters are for sale only once their upgrade is bought.
    EXPECT_EQ(counts[counts.size() - 4], 0);
    EXPECT_GT(counts.back(), 0);
}

TEST(UpgradeShop, SuggestsMissionsThenHandsForTheModeBeingPlayed) {
    Device device;
    UpgradeShop& shop = device->m_shop;
    device->m_wallet.AddCurrency(1'000'000);
    // Coins alone do not help here: without the characters' upgrade there is no character to
    // suggest.
    EXPECT_EQ(shop.GetAvailableUpgrade(GameMode::ANY, UpgradeCategory::CHARACTER), nullptr);
    EXPECT_EQ(shop.GetAvailableUpgrade(GameMode::ZEN)->m_upgradeType, CHALLENGE_BOOK);
    // Buys level after level until the shop refuses, so that the next suggestion has to be
    // something else.
    while (shop.BuyUpgrade(CHALLENGE_BOOK)) {
    }
    EXPECT_EQ(shop.GetAvailableUpgrade(GameMode::ZEN)->m_upgradeType, SINGLEPLAYER_HAND_SIZE);
    EXPECT_EQ(shop.GetAvailableUpgrade(GameMode::COOPERATIVE_ZEN)->m_upgradeType, COOP_HAND_SIZE);

    int purchases = 0;
    // Takes suggestions until there are none. The limit of 1000 ends the loop if a suggested
    // upgrade cannot be bought and would be suggested again without end.
    for (const UpgradeContainer* upgrade; (upgrade = shop.GetAvailableUpgrade(GameMode::ANY)) && ++purchases < 1000;)
        shop.BuyUpgrade(upgrade->m_upgradeType);
    EXPECT_FALSE(shop.GetHasAnyRemainingUpgrades());
}

TEST(UpgradeShop, ACharacterEquippedTwiceChangesSlots) {
    Device device;
    device->m_wallet.SetUpgradeLevel(CHARACTER_LOVERS, 2);
    device->m_shop.EquipCharacter(CharacterType::LOVERS, GameMode::ZEN, 0);
    device->m_shop.EquipCharacter(CharacterType::LOVERS, GameMode::ZEN, 1);
    device.Crash();
    // The character moves to slot 1 and leaves slot 0 empty, and it carries the level that the
    // wallet has for it.
    EXPECT_THAT(device->m_wallet.GetCharactersForMode(GameMode::ZEN),
                testing::ElementsAre(Character(), Character(CharacterType::LOVERS, 2)));
    EXPECT_FALSE(device->m_wallet.GetIsCharacterEquipped(CharacterType::LOVERS, GameMode::ADVANCED, 1));
}

TEST(Wallet, ALineUpThatHasNoSlotsGivesTheTwoDefaultOnes) {
    // An empty list, broken text and an object in place of a list all give two empty slots. A list
    // with entries keeps its length up to two: one stays one, and the third of three is dropped. A
    // missing level is 0, and an unknown character type gives an empty slot without its level.
    const std::pair<const char*, std::vector<Character>> cases[] = {
        {"[]", {Character(), Character()}},
        {"[{\"characterType\":2", {Character(), Character()}},
        {"{}", {Character(), Character()}},
        {R"([{"characterType":2,"level":1}])", {Character(CharacterType::LOVERS, 1)}},
        {R"([{"characterType":2},{},{"characterType":3}])", {Character(CharacterType::LOVERS, 0), Character()}},
        {R"([{"characterType":999,"level":1},{"characterType":-1}])", {Character(), Character()}},
    };
    Device device;
    for (const auto& [stored, slots] : cases) {
        // The line-up is changed in the save without a restart, so the wallet has to read it anew
        // each time.
        device->m_save.SetString(Wallet::GetCharacterInfoModeKey(GameMode::ZEN), stored);
        EXPECT_EQ(device->m_wallet.GetCharactersForMode(GameMode::ZEN), slots) << stored;
    }
}

TEST(UpgradeShop, SaysWhatTheNextLevelAdds) {
    // Below the highest level the text shows the step from the current level to the next; at the
    // highest it shows what has been reached. For the rare letters, level 0 offers FH, and level 2
    // already has FHWV and offers YK.
    const std::tuple<UpgradeType, int, bool, const char*> cases[] = {
        {BEST_WORD_HINT, 0, false, "Word Hints <style=UPGRADE>+(0->1)</style>"},
        {CASCADE_BONUS, 6, true, "Bonus Per Cascade <style=UPGRADE>+(12 pts)</style>"},
        {BONUS_CLEAR, 1, false, "<style=UPGRADE>(1 pts->2 pts)</style> x Board Size"},
        {RARE_LETTERS, 0, false, "Added Letters <style=UPGRADE>(FH)</style>"},
        {RARE_LETTERS, 2, false, "Add Letters <style=UPGRADE>(FHWV->YK)</style>"},
        {RARE_LETTERS, 5, true, "Added Letters <style=UPGRADE>(FHWVYKJZQX)</style>"},
        {CHARACTER_SIMPLE, 0, false, "Upgrade to unlock"},
        {CHARACTER_SIMPLE, 1, false, "Bonus Points for vowels: <style=UPGRADE>+( ->A)</style>"},
        {CHARACTER_SIMPLE, 3, false, "Bonus Points for vowels: <style=UPGRADE>+(AE->I)</style>"},
        {CHARACTER_UNICORN, 3, false, "Bonus for spelling uncommon words: <style=UPGRADE>+((5-30)->(7-40))"},
        {DAILY_MODE, 1, false, "Unlock Daily Leaderboards"},
        {DICTIONARY, 1, true, "Unlocked"},
        {CHALLENGE_BOOK, 0, false, "Upgrade to unlock"},
        {CHALLENGE_BOOK, 1, false, "Unlocked: upgrade for more"},
    };
    for (const auto& [type, level, isMax, text] : cases)
        EXPECT_EQ(FormatUpgradePower(type, level, isMax, UpgradeTable::Get()), text);
}

TEST(Experience, AGameIsWorthItsModeAndACappedShareOfItsScore) {
    // The last two numbers are the experience for finishing and for the score. At level 3, 1000
    // points in ZEN give a quarter, 250, but a million give only 562, which is the cap. In
    // COOPERATIVE_ZEN 90 points give the full 90.
    const std::tuple<GameMode, int64_t, int, float, float> cases[] = {{GameMode::ZEN, 1000, 3, 100, 250},
                                                                      {GameMode::ZEN, 1'000'000, 3, 100, 562},
                                                                      {GameMode::ZEN, 8, 1, 100, 125},
                                                                      {GameMode::ADVANCED, 100, 1, 125, 25},
                                                                      {GameMode::COOPERATIVE_ZEN, 90, 9, 200, 90}};
    for (const auto& [mode, score, level, completion, fromScore] : cases) {
        const GameExperience experience = GetGameExperience(mode, score, level);
        EXPECT_EQ(experience.m_gains.at(0).m_amount, completion) << score;
        EXPECT_EQ(experience.m_gains.at(1).m_amount, fromScore) << score;
    }
}

// The amount is new stars / all stars × what the level needs × 1.5. For 5 of 6 stars at level 13
// that is 5 / 6 × 725 × 1.5 = 906.25.
TEST(Experience, ADaysStarsShareOutALevelAndAHalf) {
    // A level-14 player needs 775; a level-13 player 725.
    for (const auto& [newStars, totalStars, level, amount] :
         {std::tuple(7, 9, 14, 775.0f / 9 * 7 * 1.5f), std::tuple(5, 6, 13, 906.25f), std::tuple(3, 3, 1, 187.5f)}) {
        const GameExperience experience = GetDailyExperience(newStars, totalStars, level);
        ASSERT_EQ(experience.m_gains.size(), 1U) << newStars;
        EXPECT_FLOAT_EQ(experience.m_gains[0].m_amount, amount) << newStars;
    }
    // Without new stars there is no entry at all, rather than one of zero.
    EXPECT_TRUE(GetDailyExperience(0, 9, 14).m_gains.empty());
}

TEST(Experience, EachLevelIsPaidOnceWhateverLeapsTwoDevicesTook) {
    Device leaper;
    const LevelChange change = leaper->m_experience.Grant({{{ExperienceSource::SCORE, 600}}});
    // The first levels need 125, 175 and 225, together 525, so 600 points reach level 4 with 75
    // left over. The coins are the sum for the three levels gained.
    EXPECT_EQ(std::tuple(change.m_endLevel, change.m_endXP, change.m_coins), std::tuple(4, 75, 75 + 100 + 125));
    leaper.Crash();
    EXPECT_EQ(leaper->m_profile.GetPlayerEntry().m_level, 4);

    // Earns the same 600 points in six games, so it passes the levels in smaller steps. The other
    // seed gives it different random draws from the first device.
    Device stepper(2);
    for (int game = 0; game < 6; ++game)
        stepper->m_experience.Grant({{{ExperienceSource::SCORE, 100}}});
    SaveGameManager& save = leaper->m_save;
    save.SetSaveData(save.MergeSaves(save.GetCurrentSaveObject(), stepper->m_save.GetCurrentSaveObject()));
    // Both devices were paid for the same levels, so the merge must recognise those payments as
    // the same bookings. If ids depended on the leap taken, the coins would add up to more than
    // one device's share.
    EXPECT_EQ(leaper->m_wallet.GetCoins(), change.m_coins);
}

} // namespace
} // namespace glyph
