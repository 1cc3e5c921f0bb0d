/*
 * Only reads both sides, except in MergeNumber, which writes to one of them at most.
 */
#include "progress/save/PreferenceSync.h"

#include "progress/save/SaveKeys.h"
#include "progress/save/SaveMerge.h"

namespace glyph {
namespace {

constexpr std::string_view LEVEL_KEY = "CurrentLevel";
constexpr std::string_view XP_KEY = "CurrentXP";

} // namespace

bool GetHasExistingSave(const PlayerPrefs& prefs) {
    return prefs.GetInt(GAMES_COUNT) > 0;
}

bool GetHasSaveConflict(const PlayerPrefs& prefs, const SaveDocument& save) {
    return prefs.GetString(USER_ID_KEY) != save.GetString(USER_ID_KEY);
}

bool GetShouldMigrateSave(const PlayerPrefs& prefs, const SaveDocument& cloudSave) {
    // Pairs compare by level first and by experience only on a tie, so level 5 with 10 is ahead of
    // level 4 with 900. Equal standings also give true.
    const auto getStanding = [](const KeyValues& save) {
        return std::pair(save.GetInt(LEVEL_KEY), save.GetInt(XP_KEY));
    };
    return !cloudSave.HasKey(LEVEL_KEY) || getStanding(prefs) >= getStanding(cloudSave);
}

void MergeNumber(std::string_view key, PlayerPrefs& prefs, SaveDocument& cloudSave) {
    const Json& own = prefs.GetDocument()[key];
    // Only a missing key is ever added to the cloud save: with 7 here and 5 there, neither side
    // changes.
    if (own.GetIsNumber() && !cloudSave.HasKey(key))
        cloudSave.Set(key, own);
    else if (const Json& cloud = cloudSave.GetDocument()[key]; GetIsLargerNumber(cloud, own))
        prefs.Set(key, cloud);
}

} // namespace glyph
