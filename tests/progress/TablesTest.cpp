/*
 * Checks the game's static tables against the rules and the theme that use them, then plays
 * simulated careers on top of them. The Tables tests walk the shop, ladder and cosmetic singletons
 * and look for gaps, duplicates and dangling references. The Career tests run once per seed
 * through a casual player whose saves live in a temporary folder, first to see that purchases keep
 * coming and then to feed damaged copies of such a save to the installer.
 */
#include "HostileSave.h"
#include "career/CasualPlayer.h"
#include "core/Assets.h"
#include "rules/solvers/StateValidator.h"
#include "rules/words/WordManager.h"
#include "support/HostileDocument.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using enum UpgradeType;

// Looks for a neighbouring pair whose left value is greater than or equal to the right one, so the
// rise must be strict: {10, 20} passes and {10, 10} fails. Lists with no element or just one pass.
template <class List>
bool GetIsRising(const List& list) {
    return std::ranges::adjacent_find(list, std::greater_equal()) == list.end();
}

TEST(Tables, TheShopSellsWhatTheRulesCanUse) {
    const UpgradeTable& table = UpgradeTable::Get();
    const int cheapest = table.GetUpgrade(SINGLEPLAYER_MODE)->GetUpgradeCost(0);
    // These types must have no container at all, while any type outside the set must have exactly
    // one. A new enum value therefore has to be sold or be added here.
    const std::set unsold = {TILE_POOL_SIZE, CLEAR_INDICATOR, MAX_COINS, NONE, CHARACTER_END};
    const Json theme = Json::Parse(Assets::Read("config/theme.json"));
    for (const UpgradeType type : GetEnumValues<UpgradeType>()) {
        SCOPED_TRACE(ToString(type));
        ASSERT_EQ(std::ranges::count(table.m_upgradeContainers, type, &UpgradeContainer::m_upgradeType),
                  unsold.contains(type) ? 0 : 1);
        if (const UpgradeContainer* upgrade = table.GetUpgrade(type)) {
            EXPECT_TRUE(GetIsRising(upgrade->m_levelPrices));
            EXPECT_LE(upgrade->GetMaxLevel(), StateValidator::GetMaxUpgradeLevel(type));
            // SINGLEPLAYER_MODE is itself the source of cheapest, so it could not pass a strict
            // comparison.
            EXPECT_TRUE(type == SINGLEPLAYER_MODE || type == CHARACTER_NONE || upgrade->GetUpgradeCost(0) > cheapest);
            EXPECT_TRUE(theme.Find(upgrade->m_color));
        }
    }
    EXPECT_EQ(table.GetMaxUpgradeLevel(CHARACTERS), MAX_CHARACTERS);
    EXPECT_EQ(table.GetMaxUpgradeLevel(DAILY_MODE), 2);
    EXPECT_EQ(table.GetMaxUpgradeLevel(CHALLENGE_BOOK), ChallengeTable::Get().m_missionPacks.size());
}

TEST(Tables, EveryMissionAndScreenHasItsLadder) {
    using enum StatType;
    const ChallengeTable& table = ChallengeTable::Get();
    for (const ChallengeContainer& ladder : table.m_challenges) {
        SCOPED_TRACE(ladder.m_title);
        // Comparing addresses instead of contents catches two ladders with equal metadata, since a
        // lookup can return only one of them.
        EXPECT_EQ(table.GetChallengeContainer(ladder.m_challengeMetadata), &ladder);
        EXPECT_TRUE(GetIsRising(ladder.m_challengeRequirements));
        EXPECT_LE(ladder.m_challengeRequirements.size(), 5) << "There are five ranks";
        EXPECT_THAT(ladder.GetDescriptionText(0, 1234), testing::HasSubstr("1,234"));
    }

    // Gathers the metadata that must have a ladder: the chapters of the daily challenge, fixed
    // sets of game and total stats, and whatever the missions measure. The lookups follow in a
    // single loop below.
    std::vector<ChallengeMetadata> needed = {DailyProgress::CHAPTERS_METADATA};
    for (const StatType statType : {SCORE, BEST_WORD, LONGEST_WORD, CLEARS, CASCADES, WORDS_SPELLED})
        needed.push_back({statType, StatScope::GAME});
    for (const StatType statType : {WORDS_SPELLED, RARE_LETTERS, GAMES_COMPLETED})
        needed.push_back({statType, StatScope::TOTAL});
    for (const MissionsContainer& pack : table.m_missionPacks) {
        for (const Mission& mission : pack.m_missions) {
            needed.push_back(mission.m_challengeMetadata);
            EXPECT_GT(GetMissionExperience(mission, 1).GetTotal(), 0);
            // MAX is accepted without a lookup; any other required upgrade must be one that the
            // shop sells.
            EXPECT_TRUE(mission.m_requiredUpgrade == UpgradeType::MAX ||
                        UpgradeTable::Get().GetUpgrade(mission.m_requiredUpgrade));
        }
    }
    for (const ChallengeMetadata& metadata : needed)
        EXPECT_TRUE(table.GetChallengeContainer(metadata)) << Mission{.m_challengeMetadata = metadata}.GetMissionKey();
    EXPECT_EQ(table.m_challenges.front().m_challengeMetadata, (ChallengeMetadata{GAMES_COMPLETED, StatScope::TOTAL}));
}

TEST(Tables, EverySkinIsInTheCatalogueUnderItsOwnId) {
    const CosmeticCatalogue& catalogue = CosmeticCatalogue::Get();
    for (const CardSkin skin : GetEnumValues<CardSkin>())
        ASSERT_TRUE(catalogue.GetCardContainer(skin));
    for (const BackgroundSkin skin : GetEnumValues<BackgroundSkin>())
        ASSERT_TRUE(catalogue.GetBackgroundCollectable(skin));
    for (const auto& look : GetDefaultCollection())
        EXPECT_EQ(catalogue.GetCosmeticProperties(*look)->m_id, look->m_id);
    // The insertion reports false for an id that is already present, so two cosmetics that would
    // share a product id fail here.
    std::set<std::string> ids;
    for (const auto& look : catalogue.GetPotentialCosmetics())
        EXPECT_TRUE(ids.insert(look->GetProductID()).second) << look->GetProductID();
}

// The order of the members matters: the word list is in place before the player is built, and the
// folder must exist before its path is passed on. Destruction runs backwards, so the player goes
// before its folder.
struct Career : testing::TestWithParam<int> {
    const ScopedWordList m_words{Assets::Read(WordManager::WORD_LIST_ASSET)};
    TemporaryFolder m_folder;
    CasualPlayer m_player{m_folder.GetPath() / "data", static_cast<uint64_t>(GetParam())};
};

TEST_P(Career, ACasualPlayerAlwaysHasSomethingToLookForwardTo) {
    PlayerProgress& progress = m_player.GetProgress();
    for (int game = 1, lastPurchase = 0; game <= 100; ++game) {
        if (!m_player.PlayGame().m_purchases.empty())
            lastPurchase = game;
        // Two games in a row without a purchase are tolerated and a third is not. As lastPurchase
        // starts at 0, the first purchase must come by game 3. The condition no longer applies
        // after game 30.
        EXPECT_TRUE(game > 30 || game - lastPurchase < 3) << "game " << game;
        if (game == 30) {
            EXPECT_TRUE(progress.m_wallet.GetIsAdvancedModeUnlocked());
            EXPECT_TRUE(progress.m_wallet.GetIsAdventureModeUnlocked());
            EXPECT_TRUE(progress.m_wallet.GetIsDailyModeUnlocked());
        }
    }
    EXPECT_TRUE(progress.m_shop.GetHasAnyRemainingUpgrades());
}

TEST_P(Career, DamagedSavesAreRefusedOrPutToUse) {
    for (int game = 0; game < 4; ++game)
        m_player.PlayGame();
    m_player.GetProgress().m_dailyDeals.RefreshDailyDeals();
    const SaveDocument save = m_player.GetProgress().m_save.GetCurrentSaveObject();
    // The seed is part of the file names, so the three instances don't overwrite one another's
    // documents.
    if (const char* corpus = std::getenv("GLYPH_CORPUS")) {
        DataFolder(corpus).WriteBinaryFile(fmt::format("plain-{}", GetParam()), WriteBinaryJson(save.GetDocument()));
        DataFolder(corpus).WriteBinaryFile(fmt::format("gzip-{}", GetParam()), SerializeSave(save));
    }

    Device device;
    RandomSource random(GetParam());
    for (int round = 0; round < 50; ++round) {
        // Damage starts again from the intact save in each round, so it doesn't pile up, while
        // random runs on and varies it.
        SaveDocument damaged = save;
        for (const std::string& key : save.GetKeys()) {
            // Only values that look like a JSON object or array are parsed and damaged; other
            // strings stay as they were.
            if (const std::string text = save.GetString(key); text.starts_with('{') || text.starts_with('[')) {
                Json record = Json::Parse(text);
                DamageDocument(record, random);
                damaged.SetString(key, record.Write());
            }
        }
        // Even rounds pass the intact save as the third argument and odd rounds an empty one.
        EXPECT_TRUE(InstallSave(device, SerializeSave(damaged), round % 2 == 0 ? save : SaveDocument()));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Career, testing::Values(1, 2, 3));

} // namespace
} // namespace glyph
