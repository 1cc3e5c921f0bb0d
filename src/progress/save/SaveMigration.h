// Brings a save of any earlier release up to the current format.
#pragma once

#include "core/PlayerPrefs.h"
#include "progress/save/SaveDocument.h"

namespace glyph {

constexpr int SAVE_VERSION = 11;

// Some steps move values to the device's preferences. After a failure, which is logged, the save keeps its old version
// number, so that the next install tries again.
void UpdateSave(SaveDocument& save, PlayerPrefs& prefs);

} // namespace glyph
