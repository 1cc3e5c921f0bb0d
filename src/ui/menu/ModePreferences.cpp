/*
 * Answers which modes are open, from the wallet's purchases, and keeps the player's choices in the
 * save. Single-player and co-op preferences live under separate keys, so choosing in one leaves
 * the other alone.
 */
#include "ui/menu/ModePreferences.h"

#include "progress/PlayerProgress.h"
#include "progress/save/SaveKeys.h"

namespace glyph {
namespace {

constexpr std::string_view PREFERRED_SINGLEPLAYER_MODE_KEY = "PreferredSingleplayerMode";
constexpr std::string_view PREFERRED_COOP_MODE_KEY = "PreferredCoopMode";

std::string_view GetPreferredModeKey(bool isCoop) {
    return isCoop ? PREFERRED_COOP_MODE_KEY : PREFERRED_SINGLEPLAYER_MODE_KEY;
}

} // namespace

bool GetIsModeUnlocked(GameMode gameMode) {
    const Wallet& wallet = PlayerProgress::Instance().m_wallet;
    switch (gameMode) {
    case GameMode::ZEN:
    case GameMode::COOPERATIVE_ZEN:
        return true;
    // One purchase opens both of these modes.
    case GameMode::ADVANCED:
    case GameMode::COOPERATIVE:
        return wallet.GetIsAdvancedModeUnlocked();
    case GameMode::ADVENTURE_ZEN:
        return wallet.GetIsAdventureModeUnlocked();
    case GameMode::DAILY_ZEN:
        return wallet.GetIsDailyModeUnlocked();
    // A mode not listed above counts as locked, so a new one stays closed until it gets a case
    // here.
    default:
        return false;
    }
}

bool GetHasCharactersUnlocked() {
    return PlayerProgress::Instance().m_wallet.GetUpgradeLevel(UpgradeType::CHARACTERS) > 0;
}

GameMode GetDefaultMode(bool isCoop) {
    return isCoop ? GameMode::COOPERATIVE_ZEN : GameMode::ZEN;
}

GameMode GetPreferredMode(bool isCoop) {
    const std::string name = PlayerProgress::Instance().m_save.GetString(GetPreferredModeKey(isCoop));
    // A stored name that matches no mode falls back to ZEN, or to COOPERATIVE_ZEN for co-op.
    return ParseEnum<GameMode>(name).value_or(GetDefaultMode(isCoop));
}

void SetPreferredMode(GameMode gameMode) {
    // The mode itself picks the key. Unlike SetDefaultMode, this does not call Save().
    PlayerProgress::Instance().m_save.SetString(GetPreferredModeKey(GetIsCoopMode(gameMode)), ToString(gameMode));
}

CoopModeOption GetDefaultCoopMode() {
    const auto option = static_cast<CoopModeOption>(PlayerProgress::Instance().m_save.GetInt(DEFAULT_COOP_MODE_KEY));
    // Any number but that of LAST_SELECTED reads as ASK_EACH_TIME, so a stray value in the save
    // cannot leak out.
    return option == CoopModeOption::LAST_SELECTED ? option : CoopModeOption::ASK_EACH_TIME;
}

void SetDefaultMode(CoopModeOption option) {
    SaveGameManager& save = PlayerProgress::Instance().m_save;
    save.SetInt(DEFAULT_COOP_MODE_KEY, static_cast<int>(option));
    save.Save();
}

} // namespace glyph
