/*
 * Upgrades a save in place by running the steps that its stored version number calls for.
 * UpdateSave reads the number, lets RunSteps choose and order the steps, and writes the new number
 * only after all of them have returned. The steps share no state but the save and the device's
 * preferences, so a later step sees what an earlier one wrote. If one throws, the changes of those
 * before it stay in the save.
 */
#include "progress/save/SaveMigration.h"

#include "core/Log.h"
#include "core/Record.h"
#include "core/TextFunctions.h"
#include "progress/collection/CosmeticList.h"
#include "progress/content/CosmeticCatalogue.h"
#include "progress/economy/TransactionQueue.h"
#include "progress/save/SaveKeys.h"
#include "rules/records/Mission.h"
#include "rules/records/PlayerEntry.h"

namespace glyph {
namespace {

constexpr std::string_view SAVE_VERSION_KEY = "SaveVersion";
constexpr GameMode COOP_SCORE_MODES[] = {GameMode::COOPERATIVE, GameMode::COOPERATIVE_ZEN};

// Early releases could lose a card look after it was paid for. The ledger still names it.
void MergeCosmeticsFromCoins(SaveDocument& save) {
    const std::string text = UpgradeCollection(save.GetString(UNLOCKED_COSMETICS_KEY));
    const auto ledger = DeserializeObject<TransactionQueue>(save.GetString(COIN_TRANSACTION_KEY));
    if (GetIsBlank(text) || !ledger)
        return;

    CosmeticList collection = DeserializeObject<CosmeticList>(text).value_or(GetDefaultCollection());
    // The projections below call GetProductID through each pointer, so null entries have to go
    // first. The size is taken after this, so that dropping them does not count as a change.
    std::erase(collection, nullptr);
    const size_t listed = collection.size();
    const CosmeticList potential = CosmeticCatalogue::Get().GetPotentialCosmetics();
    for (const std::string& id : ledger->GetBookedIDs()) {
        const auto bought = std::ranges::find(potential, id, &Cosmetic::GetProductID);
        // Skips an id that the catalogue does not know, one that is no card look, and one already
        // listed. The last test also stops an id that the ledger books twice from being added
        // twice.
        if (bought == potential.end() || (*bought)->GetCosmeticCategory() != CosmeticCategory::CARD ||
            std::ranges::count(collection, id, &Cosmetic::GetProductID) > 0)
            continue;
        (*bought)->m_owned = true;
        (*bought)->m_used = true;
        collection.push_back(*bought);
    }
    // Nothing was restored, so both texts stay exactly as they were.
    if (collection.size() == listed)
        return;
    save.SetString(UNLOCKED_COSMETICS_KEY, ToJson(collection));
    save.SetString(COIN_TRANSACTION_KEY, ToJson(*ledger));
}

// Returns whether it changed the mission.
bool WidenMission(Mission& mission) {
    UpgradeType& upgrade = mission.m_requiredUpgrade;
    GameMode& mode = mission.m_challengeMetadata.m_gameMode;
    // The pair holds copies, while upgrade and mode refer into the mission and change below.
    const std::pair before(upgrade, mode);
    // This has to come before the mode is widened, because it tests the old mode. An ADVANCED
    // mission ends as NONE and ANY, a COOPERATIVE one as NONE and ANY_COOP; a ZEN one loses only a
    // SINGLEPLAYER_MODE requirement.
    if (upgrade == UpgradeType::SINGLEPLAYER_MODE || mode == GameMode::ADVANCED || mode == GameMode::COOPERATIVE)
        upgrade = UpgradeType::NONE;
    if (mode == GameMode::ADVANCED || mode == GameMode::ZEN)
        mode = GameMode::ANY;
    else if (mode == GameMode::COOPERATIVE)
        mode = GameMode::ANY_COOP;
    return before != std::pair(upgrade, mode);
}

// Missions were once tied to single modes.
void CleanupModeMissions(SaveDocument& save) {
    for (const std::string_view key : {QUEUED_MISSIONS_KEY, CURRENT_MISSIONS_KEY}) {
        // A text that cannot be read gives an empty list, which changes nothing, so that text is
        // left alone.
        auto missions = DeserializeObject<std::vector<Mission>>(save.GetString(key)).value_or(std::vector<Mission>());
        bool changed = false;
        for (Mission& mission : missions)
            changed |= WidenMission(mission);
        if (changed)
            save.SetString(key, ToJson(missions));
    }
}

void UnlockSingleplayerAfterTutorial(SaveDocument& save) {
    // Searches the raw text without parsing it, so the name counts wherever it appears in the feed
    // state.
    if (save.GetString(FEED_STATE).find("2_TutorialData") != std::string::npos)
        save.SetInt(GetUpgradeSaveKey(UpgradeType::SINGLEPLAYER_MODE), 1);
}

void SetCoopScoresAside(SaveDocument& save) {
    for (const GameMode mode : COOP_SCORE_MODES) {
        // Without this test, a mode that has no score yet would gain two entries of zero.
        if (const std::string key = GetHighscoreKey(mode); save.HasKey(key)) {
            save.SetInt(key + "_Old", save.GetInt(key));
            save.SetInt(key, 0);
        }
    }
}

void RestoreCoopScores(SaveDocument& save) {
    for (const GameMode mode : COOP_SCORE_MODES) {
        const std::string key = GetHighscoreKey(mode);
        // The current score is copied before it is overwritten. With 80 now and 500 under "_Old",
        // 80 moves to the suffixed key and 500 is the high score again.
        save.SetLong(key + "_0.9.4", save.GetLong(key));
        save.SetInt(key, save.GetInt(key + "_Old"));
    }
}

void RaiseScoresToStatistics(SaveDocument& save) {
    const auto profile = DeserializeObject<PlayerEntry>(save.GetString(PLAYER_DATA));
    if (!profile || !profile->m_stats)
        return;
    for (const GameMode mode : TRACKED_GAME_MODES) {
        const std::string key = GetHighscoreKey(mode);
        // Taking the maximum means that a score never falls: 900 against 1200 becomes 1200, and
        // 900 against 700 stays.
        save.SetLong(key, std::max(save.GetLong(key), profile->m_stats->GetStatsData(StatScope::GAME, mode).m_score));
    }
}

void MoveFeedCacheToDevice(SaveDocument& save, PlayerPrefs& prefs) {
    // Depends on the key being present and not on the version, so this can run for a save of any
    // age.
    if (!save.HasKey(FEED_DATA_KEY))
        return;
    Log::Info("Save had feed data key, removing to save space");
    for (const std::string_view key : {FEED_DATA_KEY, FEED_HASH_KEY})
        prefs.SetString(key, save.GetString(key));
}

// Those who bought Advanced mode before there were characters get the character that plays by its rules.
void GrantAdvancedCharacter(SaveDocument& save) {
    auto upgrades = DeserializeObject<UpgradeData>(save.GetString(SHOP_UPGRADE_DATA_KEY));
    // The grant sets m_characters to 1, so a second run stops here.
    if (!upgrades || upgrades->m_gameModes < 1 || upgrades->m_characters != 0)
        return;
    upgrades->m_characters = 1;
    upgrades->SetCharacterLevel(UpgradeType::CHARACTER_PAVONA, 1);
    save.SetString(SHOP_UPGRADE_DATA_KEY, ToJson(*upgrades));
}

// Tests use the number the save was stored with, which no step advances. Version 3 skips the first
// two blocks and the restoring of co-op scores but runs all the rest; version 10 runs only the
// feed move and the final deletion.
void RunSteps(SaveDocument& save, PlayerPrefs& prefs, int version) {
    if (version <= 1) {
        UnlockSingleplayerAfterTutorial(save);
        SetCoopScoresAside(save);
    }
    // Comes after the co-op scores are set aside, which would otherwise reset a score raised here
    // to zero.
    if (version <= 2)
        RaiseScoresToStatistics(save);
    if (version == 4)
        RestoreCoopScores(save);
    if (version <= 4)
        MergeCosmeticsFromCoins(save);
    MoveFeedCacheToDevice(save, prefs);
    if (version >= 1 && version <= 7) {
        prefs.SetInt(INITIALIZE_NOTIFICATIONS, 1);
        prefs.Save();
    }
    if (version <= 8)
        GrantAdvancedCharacter(save);
    if (version <= 9)
        CleanupModeMissions(save);
    // Last, so that every step above can still read the keys this drops.
    DeleteIgnoredData(save);
}

} // namespace

void UpdateSave(SaveDocument& save, PlayerPrefs& prefs) {
    const int version = save.GetInt(SAVE_VERSION_KEY);
    try {
        RunSteps(save, prefs, version);
    } catch (const std::exception& error) {
        Log::Error("Failed to upgrade save from {} to {}: {}", version, SAVE_VERSION, error.what());
        return;
    }
    if (version != SAVE_VERSION)
        Log::Info("Upgraded save from {} to {}", version, SAVE_VERSION);
    save.SetInt(SAVE_VERSION_KEY, SAVE_VERSION);
}

} // namespace glyph
