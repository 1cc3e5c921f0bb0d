/*
 * Merges a local and a cloud save into a new document and leaves both inputs as they were.
 * MergeDocuments walks the cloud's keys, settles absent keys and numbers itself, and hands two
 * texts to MergeString. That looks the key up in MERGE_RULES and calls the rule with a Conflict,
 * which carries the two texts and both whole saves. Rules read the original saves and not the
 * half-merged result, so the order of the keys does not matter. A rule may throw: MergeString then
 * keeps the local text.
 */
#include "progress/save/SaveMerge.h"

#include "core/DateTime.h"
#include "core/Log.h"
#include "core/Record.h"
#include "core/Strings.h"
#include "core/TextFunctions.h"
#include "core/Version.h"
#include "progress/collection/CosmeticList.h"
#include "progress/economy/TransactionQueue.h"
#include "progress/feed/FeedState.h"
#include "progress/save/SaveKeys.h"
#include "rules/records/AdventureModeData.h"

namespace glyph {
namespace {

// A choice is not progress, so the larger number is no better.
constexpr std::string_view SETTINGS_KEYS[] = {USES_SOCIAL_DISPLAY_NAME,
                                              OBJECTIVE_NOTIFICATIONS_ENABLED,
                                              AD_CONSENT_KEY,
                                              ABLE_TO_CONSENT_KEY,
                                              MUTE_SFX_KEY,
                                              DEFAULT_COOP_MODE_KEY,
                                              HIGHLIGHT_QUALITY_KEY,
                                              CURRENT_DIFFICULTY_KEY,
                                              VOLUME_MUSIC_KEY,
                                              ANALYTICS_ENABLED_KEY,
                                              MUTE_MUSIC_KEY,
                                              AUTO_ROTATE_KEY,
                                              VOLUME_SFX_KEY};

// Two different texts under one key, neither of them blank.
struct Conflict {
    std::string_view m_key;
    std::string m_local;
    std::string m_cloud;
    // The whole saves, for rules that depend on a neighbouring key, such as a games count or a
    // time stamp. They are held by reference, as the key is, so a Conflict must not outlive the
    // call that made it.
    const SaveDocument& m_localSave;
    const SaveDocument& m_cloudSave;
};

// `merge` folds the cloud's record into the local one. A side that cannot be read counts as missing.
template <class T>
std::string MergeRecords(const Conflict& conflict, const auto& merge) {
    auto local = DeserializeObject<T>(conflict.m_local, conflict.m_key);
    const auto cloud = DeserializeObject<T>(conflict.m_cloud, conflict.m_key);
    if (local && cloud)
        merge(*local, *cloud);
    // With neither side readable, the local text goes back as it stood instead of being replaced
    // by an empty record.
    return local ? ToJson(*local) : cloud ? ToJson(*cloud) : conflict.m_local;
}

// The games counts lie under their own key in each save, outside the profile text, so they are
// read from the whole saves.
std::string MergeProfiles(const Conflict& conflict) {
    return MergeRecords<PlayerEntry>(conflict, [&](PlayerEntry& local, const PlayerEntry& cloud) {
        local = MergePlayerEntries(local, cloud, conflict.m_localSave.GetInt(GAMES_COUNT),
                                   conflict.m_cloudSave.GetInt(GAMES_COUNT));
    });
}

std::string MergeUpgrades(const Conflict& conflict) {
    return MergeRecords<UpgradeData>(conflict, std::mem_fn(&UpgradeData::Merge));
}

std::string MergeLedgers(const Conflict& conflict) {
    return MergeRecords<TransactionQueue>(conflict, std::mem_fn(&TransactionQueue::ResolveTransactions));
}

// Both texts pass through UpgradeCollection before they are parsed. A flag set on either side
// stays set, so a merge can add cosmetics but not take one away.
std::string MergeCollections(const Conflict& conflict) {
    Conflict upgraded = conflict;
    upgraded.m_local = UpgradeCollection(conflict.m_local);
    upgraded.m_cloud = UpgradeCollection(conflict.m_cloud);
    return MergeRecords<CosmeticList>(upgraded, [](CosmeticList& local, const CosmeticList& cloud) {
        for (const auto& theirs : cloud) {
            if (const auto own = theirs ? FindSameCosmetic(local, *theirs) : nullptr) {
                own->m_owned |= theirs->m_owned;
                own->m_used |= theirs->m_used;
            } else if (theirs) {
                // A null entry from the cloud is dropped here. Adding to the local list also means
                // that later cloud entries are compared with this one.
                local.push_back(theirs);
            }
        }
    });
}

std::string MergeFeedStates(const Conflict& conflict) {
    return MergeRecords<Json>(conflict, [](Json& local, const Json& cloud) {
        Json merged;
        // These two lists are united first, because the loop below skips any key that is already
        // in the result.
        for (const std::string_view path : {COMPLETED_ENTRY, SPAWNED_ENTRY})
            merged.Set(path, MergeJSONArray(local[path], cloud[path]));
        // The local side comes first, so its value wins where both have the key. The as_const
        // gives both pointers the same type, without which the braced list would not compile.
        for (const Json* side : {&std::as_const(local), &cloud}) {
            for (const auto& [key, value] : side->AsObject()) {
                if (!merged.Find(key))
                    merged.Set(key, value);
            }
        }
        // Assigned only now, since the loop above still reads from the local value.
        local = std::move(merged);
    });
}

// "0.10.2" becomes {0, 10, 2}. A part that is no number makes value() throw, which ends in
// MergeString keeping the local text.
std::vector<int> ParseVersion(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string_view part : Split(text, '.'))
        numbers.push_back(ParseNumber<int>(part).value());
    return numbers;
}

std::string MergeVersions(const Conflict& conflict) {
    if (conflict.m_local == APP_VERSION || conflict.m_cloud == APP_VERSION)
        return std::string(APP_VERSION);
    // Vectors compare number by number, so 0.10.0 beats 0.9.4, which a comparison of the texts
    // would get wrong.
    return ParseVersion(conflict.m_local) > ParseVersion(conflict.m_cloud) ? conflict.m_local : conflict.m_cloud;
}

// The text of the side whose time stamp is later, the local one when only one side has a stamp, and none for a tie.
std::optional<std::string> PickByTimeStamp(const Conflict& conflict, std::string_view stampKey) {
    const std::string localStamp = conflict.m_localSave.GetString(stampKey);
    const std::string cloudStamp = conflict.m_cloudSave.GetString(stampKey);
    if (GetIsBlank(localStamp) != GetIsBlank(cloudStamp))
        return conflict.m_local;
    // A stamp that cannot be read counts as a default DateTime. Two blank stamps are therefore a
    // tie, and the caller has to decide by other means.
    const DateTime local = ParseDateTime(localStamp).value_or(DateTime());
    const DateTime cloud = ParseDateTime(cloudStamp).value_or(DateTime());
    if (local == cloud)
        return std::nullopt;
    return local > cloud ? conflict.m_local : conflict.m_cloud;
}

// The progress and its time stamp share this rule, so that when both differ they are taken from
// the same side. Only progress with equal stamps is merged star by star.
std::string MergeAdventures(const Conflict& conflict) {
    if (auto later = PickByTimeStamp(conflict, LAST_GENERATION_TIMESTAMP))
        return *later;
    if (conflict.m_key != ADVENTURE_PROGRESS_KEY)
        return conflict.m_local;
    return MergeRecords<AdventureContainer>(conflict, [](AdventureContainer& local, const AdventureContainer& cloud) {
        for (size_t index = 0; index < local.m_adventureData.size(); ++index) {
            // Adventures are matched by position. If the cloud has fewer of them, at() throws and
            // the local text is kept whole.
            const AdventureModeData& theirs = *cloud.m_adventureData.at(index);
            local.m_adventureData[index]->m_progress.UpdateStarsCollected(theirs.m_progress.m_starsCollected);
        }
    });
}

// The index decides first, then the refresh time. With index 12 here and 11 in the cloud,
// missions, index and time all take the local text, so a list is not paired with another refresh's
// time. The lists are merged only when both agree.
std::string MergeMissions(const Conflict& conflict) {
    const int localIndex = conflict.m_localSave.GetInt(OBJECTIVE_REFRESH_INDEX);
    const int cloudIndex = conflict.m_cloudSave.GetInt(OBJECTIVE_REFRESH_INDEX);
    if (localIndex != cloudIndex)
        return localIndex > cloudIndex ? conflict.m_local : conflict.m_cloud;
    if (auto later = PickByTimeStamp(conflict, OBJECTIVE_REFRESH_TIME))
        return *later;
    if (conflict.m_key != CURRENT_MISSIONS_KEY && conflict.m_key != QUEUED_MISSIONS_KEY)
        return conflict.m_local;
    return MergeRecords<std::vector<Mission>>(conflict, [&](auto& local, const auto& cloud) {
        local = MergeMissionLists(local, cloud, conflict.m_key == CURRENT_MISSIONS_KEY);
    });
}

struct MergeRule {
    std::string_view m_key;
    std::string (*m_merge)(const Conflict&);
};

// Keys that need more than "local unless empty". Related keys share one function, which tells them
// apart by the key in the Conflict.
constexpr MergeRule MERGE_RULES[] = {
    {PLAYER_DATA, MergeProfiles},
    {SHOP_UPGRADE_DATA_KEY, MergeUpgrades},
    {COIN_TRANSACTION_KEY, MergeLedgers},
    {UNLOCKED_COSMETICS_KEY, MergeCollections},
    {FEED_STATE, MergeFeedStates},
    {GAME_VERSION_KEY, MergeVersions},
    {ADVENTURE_PROGRESS_KEY, MergeAdventures},
    {LAST_GENERATION_TIMESTAMP, MergeAdventures},
    {CURRENT_MISSIONS_KEY, MergeMissions},
    {QUEUED_MISSIONS_KEY, MergeMissions},
    {OBJECTIVE_REFRESH_INDEX, MergeMissions},
    {OBJECTIVE_REFRESH_TIME, MergeMissions},
};

} // namespace

bool GetIsLargerNumber(const Json& a, const Json& b) {
    // As doubles, whole numbers above 2^53 can round to the same value: 9007199254740993 would not
    // count as larger than 9007199254740992.
    if (a.GetIsInteger() && b.GetIsInteger())
        return a.AsLong() > b.AsLong();
    return a.GetIsNumber() && b.GetIsNumber() && a.AsDouble() > b.AsDouble();
}

SaveDocument MergeDocuments(const SaveDocument& localSave, const SaveDocument& cloudSave) {
    // Starting from the local save means that keys the cloud lacks need no step of their own.
    SaveDocument merged = GetCleanedSaveData(localSave);
    for (const auto& [key, cloud] : cloudSave.GetDocument().AsObject()) {
        if (GetShouldIgnoreSaveKey(key))
            continue;
        const Json* local = localSave.GetDocument().Find(key);
        // A setting still comes from the cloud when the local save lacks it; otherwise a local
        // volume of 3 stays 3 against 8. Values of different types match neither branch, so the
        // local one stays.
        if (!local || (GetIsLargerNumber(cloud, *local) && std::ranges::count(SETTINGS_KEYS, key) == 0))
            merged.Set(key, cloud);
        else if (local->GetIsString() && cloud.GetIsString())
            merged.SetString(key, MergeString(key, localSave, cloudSave));
    }
    return merged;
}

std::string MergeString(std::string_view key, const SaveDocument& localSave, const SaveDocument& cloudSave) {
    const Conflict conflict{key, localSave.GetString(key), cloudSave.GetString(key), localSave, cloudSave};
    const auto rule = std::ranges::find(MERGE_RULES, key, &MergeRule::m_key);
    if (rule == std::end(MERGE_RULES))
        return conflict.m_local.empty() ? conflict.m_cloud : conflict.m_local;
    // These two checks establish what a Conflict promises, so a rule sees only texts that differ
    // and are not blank.
    if (conflict.m_local == conflict.m_cloud || GetIsBlank(conflict.m_cloud))
        return conflict.m_local;
    if (GetIsBlank(conflict.m_local))
        return conflict.m_cloud;
    try {
        return rule->m_merge(conflict);
    } catch (const std::exception& error) {
        // The two texts are records of the player's, and only their key is told.
        Log::Error("Failed to merge string. Key: {}, local: {} cloud: {}, localNotNull: True, cloudNotNull: True. "
                   "Error: {}",
                   key, Log::WITHHELD, Log::WITHHELD, error.what());
        return conflict.m_local;
    }
}

PlayerEntry MergePlayerEntries(PlayerEntry localPlayer, const PlayerEntry& cloudPlayer, int localGamesCount,
                               int cloudGamesCount) {
    Log::Info("Merging player entries: ({}) ({})", Log::WITHHELD, Log::WITHHELD);
    // The pair compares level first, then experience. Both are taken together: level 5 with 10
    // beats level 4 with 900 and gives 5 with 10, where separate maxima would give 5 with 900.
    if (std::pair(cloudPlayer.m_level, cloudPlayer.m_xp) > std::pair(localPlayer.m_level, localPlayer.m_xp)) {
        localPlayer.m_level = cloudPlayer.m_level;
        localPlayer.m_xp = cloudPlayer.m_xp;
    }
    if (!localPlayer.m_stats)
        localPlayer.m_stats = cloudPlayer.m_stats;
    else if (cloudPlayer.m_stats)
        localPlayer.m_stats->MergeStats(*cloudPlayer.m_stats);

    // A look that the text left out is read with no id.
    for (const CosmeticCategory category : GetEnumValues<CosmeticCategory>()) {
        // Equal counts keep the local looks. RecoverProgress relies on this by passing 1 and 0, so
        // that no look is replaced.
        if (cloudGamesCount > localGamesCount && !cloudPlayer.GetCosmetic(category).m_id.empty())
            localPlayer.SetCosmetic(cloudPlayer.GetCosmetic(category));
    }
    return localPlayer;
}

// The result follows the cloud's order but holds copies of the local missions. Local {A 3, B 1}
// and cloud {B 4, C 2} give {B 4}, or {B 1} when progress is not saved.
std::vector<Mission> MergeMissionLists(const std::vector<Mission>& localMissions,
                                       const std::vector<Mission>& cloudMissions, bool saveProgress) {
    std::vector<Mission> merged;
    for (const Mission& theirs : cloudMissions) {
        const auto own = std::ranges::find(localMissions, theirs.GetMissionKey(), &Mission::GetMissionKey);
        if (own == localMissions.end())
            continue;
        Mission& mission = merged.emplace_back(*own);
        if (saveProgress)
            mission.m_persistentProgress = std::max(mission.m_persistentProgress, theirs.m_persistentProgress);
    }
    return merged;
}

Json MergeJSONArray(const Json& localValue, const Json& cloudValue) {
    Json::Array merged;
    std::unordered_set<std::string> seen;
    for (const Json* side : {&localValue, &cloudValue}) {
        if (!side->GetIsArray())
            continue;
        // Elements are equal when their written JSON is the same, so any kind of element will do.
        // Repeats within one side go too: [1, 2, 2] and [2, 3] give [1, 2, 3].
        std::ranges::copy_if(side->AsArray(), std::back_inserter(merged),
                             [&](const Json& element) { return seen.insert(element.Write()).second; });
    }
    return merged;
}

} // namespace glyph
