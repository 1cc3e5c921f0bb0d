// The line under an upgrade's description that says what its next level adds.
#pragma once

#include "progress/content/UpgradeTable.h"

namespace glyph {

// Rich text: the value at this level, and unless it is the last, an arrow and the value at the next.
std::string FormatUpgradePower(UpgradeType upgradeType, int level, bool isMax, const UpgradeTable& table);

} // namespace glyph
