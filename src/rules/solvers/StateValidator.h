// Checks a Zen game by playing it again from its seed.
#pragma once

#include "rules/records/UpgradeData.h"

namespace glyph {

class IUpgradeDataProvider;
class State;

class StateValidator {
public:
    static int GetMaxUpgradeLevel(UpgradeType upgradeType);

    // Whether the same input gives the same log, every word is a word, and the score adds up. Logs why not.
    static bool ValidateState(const State* state, const IUpgradeDataProvider* upgradeDataProvider);
};

} // namespace glyph
