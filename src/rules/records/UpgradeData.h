// The upgrades, and the levels of them that a player owns. Level 0 is not owned.
#pragma once

#include "core/Enum.h"
#include "core/OrderedMap.h"
#include "core/RecordFwd.h"
#include "rules/characters/Character.h"
#include "rules/records/RecordArithmetic.h"

#include <optional>
#include <string>

namespace glyph {

// The characters follow CHARACTER_NONE in the order of CharacterType.
NAMED_ENUM(UpgradeType, TURN_COUNT_SINGLEPLAYER, TILE_POOL_SIZE, BEST_WORD_HINT, MAX_COINS, SINGLEPLAYER_HAND_SIZE,
           COOP_HAND_SIZE, GAME_MODE_ADVANCED, BONUS_CLEAR, CLEAR_INDICATOR, CASCADE_BONUS, TURN_COUNT_COOP,
           RARE_LETTERS, WORD_SCORE_DISPLAY, CHALLENGE_BOOK, ADVENTURE_MODE, SINGLEPLAYER_MODE, NONE, LETTER_SWAPPING,
           BOARD_SHUFFLING, MULTI_WORD, HIGHLIGHTS, DAILY_MODE, DICTIONARY, CHARACTERS, CHARACTER_NONE,
           CHARACTER_SIMPLE, CHARACTER_LOVERS, CHARACTER_RARE_LETTER, CHARACTER_BIG_HANDS, CHARACTER_BIG_TURNS,
           CHARACTER_UNICORN, CHARACTER_PLURAL, CHARACTER_PAVONA, CHARACTER_GLITCH, CHARACTER_END, MAX = 36);

UpgradeType CharacterTypeToUpgradeType(CharacterType characterType);
CharacterType UpgradeTypeToCharacterType(UpgradeType upgradeType);
bool GetIsCharacterUpgrade(UpgradeType upgradeType);

// Six unlocks (the modes, missions, highlights and the dictionary) belong to the device's save and never travel with a
// game. This is the save-store key of such an upgrade, and empty for all the others.
std::string_view GetUpgradeSaveKey(UpgradeType upgradeType);

// Where the device keeps the unlocks that have a save key. The player's wallet connects itself as it is made.
class UnlockStore {
public:
    virtual int GetUnlockLevel(UpgradeType upgradeType) const = 0;
    virtual void SetUnlockLevel(UpgradeType upgradeType, int level) = 0;

    // The last connected, until it disconnects.
    static void Connect(UnlockStore& store);
    static void Disconnect(const UnlockStore& store);

protected:
    ~UnlockStore() = default;
};

struct UpgradeData {
    static void Describe(RecordTable<UpgradeData>& table);

    // The upgrades with a save key are not in the record, but in the connected store, and without one they are 0 and
    // logged. CHARACTER_NONE reads the CHARACTERS level.
    int GetUpgradeLevel(UpgradeType upgradeType) const;
    void SetUpgradeLevel(UpgradeType upgradeType, int level);
    int GetCharacterLevel(UpgradeType upgradeType) const;
    void SetCharacterLevel(UpgradeType upgradeType, int level);

    // Keeps the higher of each level.
    void Merge(const UpgradeData& other);
    // In every mode, each character gets the higher of its two levels.
    static UpgradeData ResolveFields(const UpgradeData& a, const UpgradeData& b, ResolveMode resolveMode);
    // a less b, or none when they differ in character levels at most. With one record missing, the other.
    static std::optional<UpgradeData> GetDifference(const std::optional<UpgradeData>& a,
                                                    const std::optional<UpgradeData>& b);
    static std::optional<UpgradeData> AddUpgrades(const std::optional<UpgradeData>& a,
                                                  const std::optional<UpgradeData>& b);

    bool operator==(const UpgradeData&) const = default;

    int m_turnCount = 0;
    int m_coopTurnCount = 0;
    int m_tilePoolSize = 0;
    int m_bestWordHints = 0;
    int m_maxCoins = 0;
    int m_singleplayerHandSize = 0;
    int m_coopHandSize = 0;
    int m_gameModes = 0;
    int m_clearBonus = 0;
    int m_clearIndicator = 0;
    int m_cascadeBonus = 0;
    int m_rareLetters = 0;
    int m_wordScoreDisplay = 0;
    int m_swapLetters = 0;
    int m_shuffleLetters = 0;
    int m_multiWordBonus = 0;
    int m_characters = 0;
    // By the name of the CharacterType, so that a character from a newer version survives a merge.
    OrderedMap<std::string, int> m_characterData;
};

} // namespace glyph
