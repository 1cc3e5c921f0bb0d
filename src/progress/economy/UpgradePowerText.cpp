/*
 * Turns an upgrade's type and level into the rich-text line that shows its present effect and the
 * next one. FormatUpgradePower tries three sources in order: a fixed reply for a character at
 * level 0, the STEPPED_POWERS table for effects that grow evenly, and a switch for the rest. The
 * helpers build fragments from their arguments alone, and no state is kept between calls. The
 * caller decides isMax, which is not checked against the table here.
 */
#include "progress/economy/UpgradePowerText.h"

#include "core/Numbers.h"
#include "progress/economy/Wallet.h"

namespace glyph {
namespace {

using enum UpgradeType;

// An upgrade whose effect is a number that grows by the same step at each level.
struct SteppedPower {
    UpgradeType m_upgradeType;
    std::string_view m_prefix;
    int m_step = 1;
    std::string_view m_unit;
};

// An entry that names no step or unit grows by 1 and shows a bare number. CASCADE_BONUS at level 3
// gives 2 * 3 = 6 and 6 + 2 = 8, so its value reads "+(6 pts->8 pts)".
constexpr SteppedPower STEPPED_POWERS[] = {
    {TURN_COUNT_SINGLEPLAYER, "Extra Singleplayer Turns "},
    {BEST_WORD_HINT, "Word Hints "},
    {SINGLEPLAYER_HAND_SIZE, "Extra Cards "},
    {COOP_HAND_SIZE, "Extra Cards "},
    {CASCADE_BONUS, "Bonus Per Cascade ", 2, " pts"},
    {TURN_COUNT_COOP, "Extra Coop Turns "},
    {MULTI_WORD, "Bonus Per Multiple Words ", 1, " pts"},
    {CHARACTER_LOVERS, "Heart Score Bonus: "},
    {CHARACTER_RARE_LETTER, "Bonus word score per rare letter: "},
    {CHARACTER_BIG_HANDS, "Bonus for word length: "},
    {CHARACTER_BIG_TURNS, "Bonus points for spelling common words: "},
    {CHARACTER_PLURAL, "'S' Letters bonus: "},
    {CHARACTER_PAVONA, "Word Score Bonus: ", 10, "%"},
};

constexpr int CLEAR_POINTS_PER_LEVEL = 1;
constexpr std::string_view RARE_LETTER_PAIRS = "FHWVYKJZQX";
constexpr std::string_view VOWELS = "AEIOU";

std::string Highlight(std::string_view text) {
    return fmt::format("<style=UPGRADE>{}</style>", text);
}

std::string FormatChange(std::string_view now, std::string_view next, bool isMax) {
    return isMax ? fmt::format("({})", now) : fmt::format("({}->{})", now, next);
}

// The 64-bit step keeps the products from overflowing at a very high level, and adding the step
// once more avoids computing level + 1 as an int.
std::string FormatSteps(int level, int64_t step, std::string_view unit, bool isMax) {
    return FormatChange(fmt::format("{}{}", step * level, unit), fmt::format("{}{}", step * level + step, unit), isMax);
}

// The first `owned` letters and the `added` ones after them, as far as there are any.
std::pair<std::string_view, std::string_view> SplitLetters(std::string_view letters, int64_t owned, size_t added) {
    // A negative count becomes 0 and a large one stops at the length, since substr throws when its
    // start lies past the end.
    const size_t count = std::clamp<int64_t>(owned, 0, std::ssize(letters));
    return {letters.substr(0, count), letters.substr(count, added)};
}

std::string FormatRareLetters(int level, bool isMax) {
    const auto [added, next] = SplitLetters(RARE_LETTER_PAIRS, int64_t{2} * level, 2);
    // At level 2 the split gives FHWV and YK, shown as (FHWV->YK). The arrow needs letters on both
    // sides; otherwise the two parts are joined.
    if (!isMax && !added.empty() && !next.empty())
        return "Add Letters " + Highlight(FormatChange(added, next, false));
    return "Added Letters " + Highlight(fmt::format("({}{})", added, next));
}

std::string FormatVowels(int level, bool isMax) {
    // The first vowel comes at level 2, so level 1 owns none and shows a space before the arrow:
    // "+( ->A)". Level 3 owns AE and is offered I.
    const auto [owned, next] = SplitLetters(VOWELS, int64_t{level} - 1, 1);
    const std::string_view now = isMax ? VOWELS : owned.empty() ? " " : owned;
    return "Bonus Points for vowels: " + Highlight("+" + FormatChange(now, next, isMax));
}

std::string FormatUnicornRange(int level) {
    return fmt::format("({}-{})", Character::GetUnicornBonus(70, level), Character::GetUnicornBonus(95, level));
}

std::string FormatMaxCoins(int level, bool isMax, const UpgradeTable& table) {
    const std::string now = GetCurrencyText(table.GetMaxCoins(level));
    // Returning here keeps the table from being asked for a level past the last.
    if (isMax)
        return "Max Coins " + Highlight(now);
    return "Max Coins " + Highlight("+" + FormatChange(now, GetCurrencyText(table.GetMaxCoins(level + 1)), false));
}

std::string FormatUnlock(std::string_view feature, bool isMax) {
    return fmt::format("{} {}", isMax ? "Unlocked" : "Unlock", feature);
}

} // namespace

std::string FormatUpgradePower(UpgradeType upgradeType, int level, bool isMax, const UpgradeTable& table) {
    // Must come before the table, which also holds character upgrades and would show them growing
    // from 0.
    if (GetIsCharacterUpgrade(upgradeType) && level == 0)
        return "Upgrade to unlock";
    for (const SteppedPower& power : STEPPED_POWERS) {
        if (power.m_upgradeType == upgradeType)
            return std::string(power.m_prefix) + Highlight("+" + FormatSteps(level, power.m_step, power.m_unit, isMax));
    }

    switch (upgradeType) {
    case MAX_COINS:
        return FormatMaxCoins(level, isMax, table);
    case GAME_MODE_ADVANCED:
        return FormatUnlock("Advanced Mode", isMax);
    case ADVENTURE_MODE:
        return FormatUnlock("Adventure Mode", isMax);
    case CLEAR_INDICATOR:
        return FormatUnlock("Clear Indicator", isMax);
    case DAILY_MODE:
        if (level == 0)
            return "Unlock Daily Mode";
        return isMax ? "Unlocked Daily Mode with Leaderboards" : "Unlock Daily Leaderboards";
    case BONUS_CLEAR:
        return Highlight(FormatSteps(level, CLEAR_POINTS_PER_LEVEL, " pts", isMax)) + " x Board Size";
    case RARE_LETTERS:
        return FormatRareLetters(level, isMax);
    case CHARACTER_SIMPLE:
        return FormatVowels(level, isMax);
    case CHARACTER_UNICORN:
        return fmt::format("Bonus for spelling uncommon words: <style=UPGRADE>+({}->{})", FormatUnicornRange(level),
                           FormatUnicornRange(AddSaturating(level, 1)));
    default:
        // What has been bought once is no longer to unlock, though it may have more levels.
        if (isMax)
            return "Unlocked";
        return level > 0 ? "Unlocked: upgrade for more" : "Upgrade to unlock";
    }
}

} // namespace glyph
