// What the rules are told when a game starts: which game it is, who is holding the device, and what they own.
#pragma once

#include "core/DateTime.h"
#include "rules/modes/GameMode.h"
#include "rules/records/DailyChallengeData.h"
#include "rules/records/GameMetaData.h"
#include "rules/records/PlayerEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyph {

class Clock;
class State;
struct AdventureModeData;

struct LocalUser {
    // A new player's first Zen game is the tutorial, with its own seed and easier deals.
    bool GetWillPlaySingleplayerTutorial(GameMode gameMode, bool fromFile) const {
        return m_isNewPlayer && gameMode == GameMode::ZEN && !fromFile;
    }

    // Metadata in which you hold the only seat.
    std::shared_ptr<GameMetaData> CreateSoloMetaData() const {
        auto metaData = std::make_shared<GameMetaData>();
        metaData->AddPlayer(m_playerEntry, m_playerEntry.m_userID);
        return metaData;
    }

    PlayerEntry m_playerEntry;
    // Has no high score in ZEN, nor in ADVANCED.
    bool m_isNewPlayer = false;
    // Seeds a game that is given no seed. Null stands for the system's clock.
    const Clock* m_clock = nullptr;
};

class IUpgradeDataProvider {
public:
    virtual ~IUpgradeDataProvider() = default;

    // Their levels do not matter: the game takes those from the upgrades.
    virtual std::vector<Character> GetCharactersForMode(GameMode gameMode) const = 0;
    virtual UpgradeData GetUpgradeData() const = 0;
};

// Upgrades as plain values, which another thread may be given.
struct Loadout final : IUpgradeDataProvider {
    Loadout() = default;
    Loadout(UpgradeData upgradeData, std::vector<Character> characters)
        : m_upgradeData(std::move(upgradeData)), m_characters(std::move(characters)) {}

    std::vector<Character> GetCharactersForMode(GameMode) const override { return m_characters; }
    UpgradeData GetUpgradeData() const override { return m_upgradeData; }

    UpgradeData m_upgradeData;
    std::vector<Character> m_characters;
};

struct GameLoadingData {
    // Fixes the mode, the state's own with it. UNDECIDED fixes nothing, and leaves the state's mode standing.
    void SetYourGameMode(GameMode gameMode);

    // Null for any game but a daily challenge that has been downloaded.
    std::shared_ptr<DailyChallengeData> GetDailyChallengeData() const {
        return m_dailyChallengeInfo ? m_dailyChallengeInfo->m_dailyChallengeData : nullptr;
    }

    GameMode m_gameMode = GameMode::UNDECIDED;
    // The game to resume. Null for a new one.
    std::shared_ptr<State> m_state;
    // The name of a puzzle or tutorial, whose script sets the game up. Empty for any other game.
    std::string m_puzzleObjectRef;
    std::shared_ptr<GameMetaData> m_gameMetaData;
    // When the server's lock on a co-op game runs out.
    std::optional<DateTime> m_expiryTime;
    // m_state came from a save file.
    bool m_fromFile = false;
    std::shared_ptr<AdventureModeData> m_adventureModeData;
    std::shared_ptr<DailyChallengeInfo> m_dailyChallengeInfo;
    // Where the server keeps the game.
    std::string m_url;
    // 0 takes one from the clock, or from the daily challenge.
    uint32_t m_seed = 0;
};

} // namespace glyph
