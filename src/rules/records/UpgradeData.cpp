#include "rules/records/UpgradeData.h"

#include "core/Lists.h"
#include "core/Log.h"
#include "core/Record.h"

namespace glyph {
namespace {

using enum UpgradeType;

struct LevelField {
    UpgradeType m_upgradeType;
    std::string_view m_name;
    int UpgradeData::*m_level;
};

constexpr LevelField LEVEL_FIELDS[] = {
    {TURN_COUNT_SINGLEPLAYER, "m_turnCount", &UpgradeData::m_turnCount},
    {TURN_COUNT_COOP, "m_coopTurnCount", &UpgradeData::m_coopTurnCount},
    {TILE_POOL_SIZE, "m_tilePoolSize", &UpgradeData::m_tilePoolSize},
    {BEST_WORD_HINT, "m_bestWordHints", &UpgradeData::m_bestWordHints},
    {MAX_COINS, "m_maxCoins", &UpgradeData::m_maxCoins},
    {SINGLEPLAYER_HAND_SIZE, "m_singleplayerHandSize", &UpgradeData::m_singleplayerHandSize},
    {COOP_HAND_SIZE, "m_coopHandSize", &UpgradeData::m_coopHandSize},
    {GAME_MODE_ADVANCED, "m_gameModes", &UpgradeData::m_gameModes},
    {BONUS_CLEAR, "m_clearBonus", &UpgradeData::m_clearBonus},
    {CLEAR_INDICATOR, "m_clearIndicator", &UpgradeData::m_clearIndicator},
    {CASCADE_BONUS, "m_cascadeBonus", &UpgradeData::m_cascadeBonus},
    {RARE_LETTERS, "m_rareLetters", &UpgradeData::m_rareLetters},
    {WORD_SCORE_DISPLAY, "m_wordScoreDisplay", &UpgradeData::m_wordScoreDisplay},
    {LETTER_SWAPPING, "m_swapLetters", &UpgradeData::m_swapLetters},
    {BOARD_SHUFFLING, "m_shuffleLetters", &UpgradeData::m_shuffleLetters},
    {MULTI_WORD, "m_multiWordBonus", &UpgradeData::m_multiWordBonus},
    {CHARACTERS, "m_characters", &UpgradeData::m_characters},
};

const LevelField* FindLevelField(UpgradeType upgradeType) {
    return FindBy(LEVEL_FIELDS, upgradeType, &LevelField::m_upgradeType);
}

bool GetHasCharacterEntry(UpgradeType upgradeType) {
    return GetIsCharacterUpgrade(upgradeType) || upgradeType == CHARACTER_END;
}

// Only the main thread connects one, before any game is played.
UnlockStore* s_unlockStore = nullptr;

} // namespace

UpgradeType CharacterTypeToUpgradeType(CharacterType characterType) {
    return static_cast<UpgradeType>(static_cast<unsigned>(characterType) + static_cast<unsigned>(CHARACTER_NONE));
}

CharacterType UpgradeTypeToCharacterType(UpgradeType upgradeType) {
    return static_cast<CharacterType>(static_cast<unsigned>(upgradeType) - static_cast<unsigned>(CHARACTER_NONE));
}

bool GetIsCharacterUpgrade(UpgradeType upgradeType) {
    return upgradeType >= CHARACTER_NONE && upgradeType < CHARACTER_END;
}

std::string_view GetUpgradeSaveKey(UpgradeType upgradeType) {
    switch (upgradeType) {
    case CHALLENGE_BOOK:
        return "ChallengeBookLevel";
    case ADVENTURE_MODE:
        return "AdventureModeUnlock";
    case SINGLEPLAYER_MODE:
        return "SingleplayerModeUnlock";
    case HIGHLIGHTS:
        return "HighlightsUnlock";
    case DAILY_MODE:
        return "DailyModeUnlock";
    case DICTIONARY:
        return "DictionaryUnlock";
    default:
        return {};
    }
}

void UnlockStore::Connect(UnlockStore& store) {
    s_unlockStore = &store;
}

void UnlockStore::Disconnect(const UnlockStore& store) {
    if (s_unlockStore == &store)
        s_unlockStore = nullptr;
}

void UpgradeData::Describe(RecordTable<UpgradeData>& table) {
    for (const LevelField& field : LEVEL_FIELDS)
        table.Field(field.m_name, field.m_level);
    table.Field("m_characterData", &UpgradeData::m_characterData);
}

int UpgradeData::GetUpgradeLevel(UpgradeType upgradeType) const {
    if (!GetUpgradeSaveKey(upgradeType).empty()) {
        if (s_unlockStore)
            return s_unlockStore->GetUnlockLevel(upgradeType);
        Log::Error("GetUpgradeLevel() {} is kept by the save, and there is none", ToString(upgradeType));
        return 0;
    }
    if (const LevelField* field = FindLevelField(upgradeType == CHARACTER_NONE ? CHARACTERS : upgradeType))
        return this->*field->m_level;
    if (GetHasCharacterEntry(upgradeType))
        return GetCharacterLevel(upgradeType);
    if (upgradeType != MAX)
        Log::Error("GetUpgradeLevel() {} not implemented", ToString(upgradeType));
    return 0;
}

void UpgradeData::SetUpgradeLevel(UpgradeType upgradeType, int level) {
    if (!GetUpgradeSaveKey(upgradeType).empty()) {
        if (s_unlockStore)
            s_unlockStore->SetUnlockLevel(upgradeType, level);
        else
            Log::Error("SetUpgradeLevel() {} is kept by the save, and there is none", ToString(upgradeType));
    } else if (const LevelField* field = FindLevelField(upgradeType))
        this->*field->m_level = level;
    else if (GetHasCharacterEntry(upgradeType))
        SetCharacterLevel(upgradeType, level);
    else
        Log::Error("SetUpgradeLevel() {} not implemented", ToString(upgradeType));
}

int UpgradeData::GetCharacterLevel(UpgradeType upgradeType) const {
    if (!GetHasCharacterEntry(upgradeType))
        return 0;
    const int* level = m_characterData.Find(ToString(UpgradeTypeToCharacterType(upgradeType)));
    return level ? *level : 0;
}

void UpgradeData::SetCharacterLevel(UpgradeType upgradeType, int level) {
    if (GetHasCharacterEntry(upgradeType))
        m_characterData[ToString(UpgradeTypeToCharacterType(upgradeType))] = level;
    else
        Log::Error("Tried to set invalid character level: {}", ToString(upgradeType));
}

void UpgradeData::Merge(const UpgradeData& other) {
    *this = ResolveFields(*this, other, ResolveMode::MERGE);
}

UpgradeData UpgradeData::ResolveFields(const UpgradeData& a, const UpgradeData& b, ResolveMode resolveMode) {
    UpgradeData result = a;
    for (const LevelField& field : LEVEL_FIELDS)
        result.*field.m_level = ResolveNumber(a.*field.m_level, b.*field.m_level, resolveMode);
    for (const auto& [name, level] : b.m_characterData) {
        const int* own = a.m_characterData.Find(name);
        result.m_characterData[name] = own ? std::max(*own, level) : level;
    }
    return result;
}

std::optional<UpgradeData> UpgradeData::GetDifference(const std::optional<UpgradeData>& a,
                                                      const std::optional<UpgradeData>& b) {
    if (!a || !b)
        return a ? a : b;
    const auto differs = [&](const LevelField& field) { return (*a).*field.m_level != (*b).*field.m_level; };
    if (std::ranges::none_of(LEVEL_FIELDS, differs))
        return std::nullopt;
    return SubtractTwoDataStructures(*a, *b);
}

std::optional<UpgradeData> UpgradeData::AddUpgrades(const std::optional<UpgradeData>& a,
                                                    const std::optional<UpgradeData>& b) {
    if (!a || !b)
        return a ? a : b;
    return AddTwoDataStructures(*a, *b);
}

} // namespace glyph
