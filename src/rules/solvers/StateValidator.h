// Checks a Zen game by playing it again from its seed.
#pragma once

#include "rules/records/UpgradeData.h"

namespace glyph {

class IUpgradeDataProvider;
class State;

class StateValidator {
public:
    static int GetMaxUpgradeLevel(UpgradeType upgradeType);
    // Throws std::runtime_error for a level that the shop does not sell.
    static void CheckUpgradeLevels(const UpgradeData& upgrades);

    // Whether the same input gives the same log, every word is a word, and the score adds up. Logs why not.
    static bool ValidateState(const State* state, const IUpgradeDataProvider* upgradeDataProvider);

    // Plays the input of the sent log from that index on the fresh game, which stands where the sent one stood there,
    // and throws std::runtime_error where the rules give another kind of action. With takesUpgrades, the sent
    // updates of upgrades are input too, and throw above the levels that the shop sells. It stops before the end
    // index, when it is given one.
    static void ReplayLog(State& fresh, const State& sent, int firstIndex, bool takesUpgrades, int endIndex = -1);
};

} // namespace glyph
