/*
 * Runs an adventure from its purchase to its collected stars on top of the save.
 * GenerateAdventureData checks the price and hands the work to a worker; Update polls for the end,
 * has FinishGeneration charge and store the result, and reports it to the callback on a later
 * call. Played levels come back through SaveAdventureData, whose star total then decides which
 * difficulties are open. At most one generation is held at a time, in m_generation.
 */
#include "progress/adventure/AdventureStore.h"

#include "core/Lists.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Workers.h"
#include "progress/analytics/AnalyticsManager.h"
#include "progress/economy/Wallet.h"
#include "progress/save/Profile.h"
#include "progress/save/SaveKeys.h"
#include "progress/save/SaveRecords.h"

namespace glyph {
namespace {

constexpr std::string_view ADVENTURE_STARS_KEY = "AdventureStars";
constexpr int BASE_PRICE = 150;
constexpr int PRICE_PER_DIFFICULTY = 100;

} // namespace

void AdventureTable::Describe(RecordTable<AdventureTable>& table) {
    table.Field("m_difficultyUnlocks", &AdventureTable::m_difficultyUnlocks);
}

const AdventureTable& AdventureTable::Get() {
    static const auto table = LoadTable<AdventureTable>("config/adventure.json");
    return table;
}

AdventureStore::AdventureStore(SaveGameManager& save, Wallet& wallet, Profile& profile, AnalyticsManager& analytics,
                               const Clock& clock)
    : m_save(save), m_wallet(wallet), m_profile(profile), m_analytics(analytics), m_clock(clock) {
    // An erased save also drops the generation under way, so its adventure is not written into the
    // new save and its callback is never called.
    m_saveReplaced = save.m_onSaveReplaced.Connect([this](SaveReplacement replacement) {
        m_newStars = 0;
        if (replacement == SaveReplacement::ERASED)
            m_generation.reset();
    });
}

std::optional<AdventureContainer> AdventureStore::LoadAdventureData() const {
    auto adventure = LoadRecord<AdventureContainer>(m_save, ADVENTURE_PROGRESS_KEY);
    return adventure && adventure->m_gameApiVersion == GAME_API_VERSION ? adventure : std::nullopt;
}

// An adventure without levels counts as finished, since all_of holds for an empty list.
bool AdventureStore::GetHasAdventureInProgress() const {
    const auto adventure = LoadAdventureData();
    return adventure && !std::ranges::all_of(adventure->m_adventureData, &AdventureModeData::m_complete);
}

// Level indexes start from 0, and one past the end throws. The game gets its own copy of the
// level, so what it changes there reaches the save only through SaveAdventureData.
GameLoadingData AdventureStore::GetLevelGameData(const AdventureContainer& adventure, int levelIndex) {
    const AdventureModeData& level = *adventure.m_adventureData.at(levelIndex);
    return {.m_gameMode = GameMode::ADVENTURE_ZEN,
            .m_gameMetaData = LocalUser{adventure.m_playerEntry.value_or(PlayerEntry())}.CreateSoloMetaData(),
            .m_adventureModeData = std::make_shared<AdventureModeData>(level),
            .m_seed = level.m_seed};
}

void AdventureStore::SaveAdventureData(const AdventureModeData& level) {
    const auto adventure = LoadAdventureData();
    const auto* entry = adventure
                            ? FindBy(adventure->m_adventureData, level.m_levelNumber, &AdventureModeData::m_levelNumber)
                            : nullptr;
    // Another device's adventure may have replaced ours while the level was being played.
    if (!entry || (*entry)->m_seed != level.m_seed)
        return;

    AdventureModeData& stored = **entry;
    const int newStars = stored.m_progress.UpdateStarsCollected(level.m_progress.m_starsCollected);
    stored.m_progress.m_totalStars = level.m_progress.m_totalStars;
    // A replay that is left unfinished cannot take back an earlier completion.
    stored.m_complete |= level.m_complete;
    StoreRecord(m_save, ADVENTURE_PROGRESS_KEY, *adventure);
    // The total has a key of its own, so the stars stay when a new adventure overwrites the
    // record.
    m_save.SetInt(ADVENTURE_STARS_KEY, AddSaturating(GetStarsCollected(), newStars));
    m_save.Save();
    m_newStars = AddSaturating(m_newStars, newStars);
}

int AdventureStore::GetStarsCollected() const {
    return m_save.GetInt(ADVENTURE_STARS_KEY);
}

int AdventureStore::GetDifficulty() const {
    return std::clamp(m_save.GetInt(CURRENT_DIFFICULTY_KEY, 1), 1, MAX_ADVENTURE_DIFFICULTY);
}

void AdventureStore::SetDifficulty(int difficulty) {
    m_save.SetInt(CURRENT_DIFFICULTY_KEY, std::clamp(difficulty, 1, MAX_ADVENTURE_DIFFICULTY));
}

bool AdventureStore::GetIsDifficultyUnlocked(int difficulty) const {
    return GetStarsCollected() >= GetClamped(AdventureTable::Get().m_difficultyUnlocks, difficulty - 1);
}

// Gives the star total to reach, not the stars still missing: with unlocks at 0, 10 and 30 and 12
// stars collected, it gives 30.
std::optional<int> AdventureStore::GetNextDifficultyUnlock() const {
    for (const int stars : AdventureTable::Get().m_difficultyUnlocks) {
        if (stars > GetStarsCollected())
            return stars;
    }
    return std::nullopt;
}

TimeSpan AdventureStore::GetTimeUntilFree() const {
    const DateTime lastGeneration = ParseDateTime(m_save.GetString(LAST_GENERATION_TIMESTAMP)).value_or(DateTime());
    return std::max(lastGeneration + FREE_ADVENTURE_HOURS - m_clock.GetUtcNow(), TimeSpan());
}

// On difficulty 2 a new adventure costs 150 + 2 * 100 = 350 coins until the wait for a free one is
// over.
int AdventureStore::GetAdventurePrice() const {
    return GetTimeUntilFree() > TimeSpan() ? BASE_PRICE + GetDifficulty() * PRICE_PER_DIFFICULTY : 0;
}

// False means that nothing was started and the callback will not be called. The price is fixed
// here but paid only in FinishGeneration, so a change of difficulty in between does not alter it.
bool AdventureStore::GenerateAdventureData(std::function<void(bool)> callback) {
    const int price = GetAdventurePrice();
    if (m_generation || (price > 0 && m_wallet.GetCoins() < price))
        return false;

    AdventureContainer adventure{.m_playerEntry = m_profile.GetPlayerEntry(),
                                 .m_usedCharacters = m_wallet.GetCharactersForMode(GameMode::ADVENTURE_ZEN),
                                 .m_gameApiVersion = GAME_API_VERSION};
    adventure.m_playerEntry->m_stats.reset();
    const int difficulty = GetDifficulty();
    // The worker gets copies of the adventure and the difficulty, so it touches nothing of the
    // store's while the game goes on.
    auto levels = Workers::Run([adventure, difficulty, seed = m_clock.GetUtcNow().ToBinary()] {
        return SelectLevels(GenerateCandidates(adventure, difficulty, seed), difficulty);
    });
    m_generation = {std::move(adventure), std::move(levels), price, std::move(callback)};
    m_analytics.SendDesignEvent(fmt::format("AdventureScreen:StartNewAdventure:{}", difficulty));
    return true;
}

void AdventureStore::Update() {
    if (!m_generation)
        return;
    if (m_generation->m_succeeded) {
        // m_generation is emptied before the callback runs, so the callback can start another
        // adventure at once.
        const Generation generation = *std::exchange(m_generation, std::nullopt);
        if (generation.m_callback)
            generation.m_callback(*generation.m_succeeded);
    } else if (m_generation->m_levels.GetIsDone()) {
        // The caller hears of it an update later, so that writing the save and building a screen for the new
        // adventure do not fall in one frame.
        m_generation->m_succeeded = FinishGeneration(*m_generation);
    }
}

bool AdventureStore::FinishGeneration(Generation& generation) {
    AdventureLevels& levels = generation.m_adventure.m_adventureData;
    try {
        levels = generation.m_levels.Get();
    } catch (const std::exception& error) {
        Log::Error("Adventure generation failed: {}", error.what());
    }
    // Payment comes after the check for levels, so a failed generation costs nothing, and before
    // the writes below, so the former adventure stays if the coins were spent in the meantime.
    if (levels.empty() || (generation.m_price > 0 && !m_wallet.SpendCurrency(generation.m_price)))
        return false;

    StoreRecord(m_save, ADVENTURE_PROGRESS_KEY, generation.m_adventure);
    // Paid adventures set this time too, so each one restarts the wait for a free one.
    m_save.SetString(LAST_GENERATION_TIMESTAMP, ToTimeStamp(m_clock.GetLocalNow()));
    m_wallet.SaveShopData();
    return true;
}

} // namespace glyph
