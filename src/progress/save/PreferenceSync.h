// Compares the progress in a device's preferences with a cloud save's, one key at a time.
#pragma once

#include "core/PlayerPrefs.h"
#include "progress/save/SaveDocument.h"

namespace glyph {

// Whether a game was ever played on the preferences.
bool GetHasExistingSave(const PlayerPrefs& prefs);
// Whether the save is another player's.
bool GetHasSaveConflict(const PlayerPrefs& prefs, const SaveDocument& save);
// Whether the device is at least as far on as the cloud, by the level and experience that early releases stored.
bool GetShouldMigrateSave(const PlayerPrefs& prefs, const SaveDocument& cloudSave);

// For a number that the preferences hold: a save that lacks it takes it, and otherwise they take the larger.
void MergeNumber(std::string_view key, PlayerPrefs& prefs, SaveDocument& cloudSave);

} // namespace glyph
