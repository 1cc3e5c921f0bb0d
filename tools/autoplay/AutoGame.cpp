/*
 * Sets up and plays a whole game from one seed. The constructor draws each seat's loadout, then
 * the deal, then any difficulty, all from a single random source, so changing the order of these
 * draws changes the game that a seed gives. The state is made last, from the first seat. PlayToEnd
 * then repeats two steps until the game is ending: BeginTurn brings the active seat into the
 * state, and FinishTurn lets the word seeker play.
 */
#include "autoplay/AutoGame.h"

#include "rules/modes/CoopManager.h"
#include "rules/modes/GameStart.h"
#include "rules/modes/PuzzleObject.h"
#include "rules/records/AdventureModeData.h"
#include "rules/solvers/StateValidator.h"

namespace glyph {
namespace {

constexpr int MAX_ADVENTURE_DIFFICULTY = 3;
// In rising order, as the last size also sets the length of the line-up.
constexpr std::array DAILY_CHAPTER_SIZES = {4, 5, 7};
constexpr int PUZZLE_CARDS = 6;

std::shared_ptr<DailyChallengeInfo> DrawChallenge(uint32_t seed) {
    const auto challenge = std::make_shared<DailyChallengeData>();
    const std::string bag = GetTextFromTiles(WordGameState::CreateStateWithSeed({}, seed).m_tiles);
    challenge->m_lineup = bag.substr(0, DAILY_CHAPTER_SIZES.back());
    // Each chapter's word is the start of the same line-up: a bag that begins with CANDLES gives
    // CAND, CANDL and CANDLES.
    for (const int size : DAILY_CHAPTER_SIZES) {
        DailyChallengeChapter& chapter = challenge->m_chapters.emplace_back();
        chapter.m_word = bag.substr(0, size);
        chapter.m_progress.m_totalStars[StatType::BEST_WORD] = MAX_STAR_RATING;
    }
    const auto info = std::make_shared<DailyChallengeInfo>();
    info->m_challengeID = std::to_string(seed);
    info->m_dailyChallengeData = challenge;
    return info;
}

std::vector<CardGroupData> GetPuzzleGroups(GameMode gameMode) {
    if (!GetIsCoopMode(gameMode))
        return {{CardGroupType::CARD, PUZZLE_CARDS}};
    return {{CardGroupType::HAND, PUZZLE_CARDS}, {CardGroupType::HAND, PUZZLE_CARDS}, {CardGroupType::SHARED, 0}};
}

} // namespace

Loadout DrawLoadout(RandomSource& random) {
    Loadout loadout;
    for (const UpgradeType type : GetEnumValues<UpgradeType>()) {
        // Leaves out the markers and any upgrade with a save key. The upper bound of Range is
        // exclusive, so a highest level of 3 draws 0 to 3.
        if (type != UpgradeType::NONE && type != UpgradeType::CHARACTER_NONE && type != UpgradeType::CHARACTER_END &&
            GetUpgradeSaveKey(type).empty())
            loadout.m_upgradeData.SetUpgradeLevel(type, random.Range(0, StateValidator::GetMaxUpgradeLevel(type) + 1));
    }
    std::vector<CharacterType> types = GetEnumValues<CharacterType>();
    std::erase(types, CharacterType::NONE);
    for (int count = random.Range(0, MAX_CHARACTERS + 1); count > 0; --count) {
        const CharacterType type = types[random.Range(0, static_cast<int>(types.size()))];
        // Taken out of the list, so no character is drawn twice.
        std::erase(types, type);
        // The upgrades have to be drawn before this, as the character's level is looked up among
        // them.
        loadout.m_characters.emplace_back(type,
                                          loadout.m_upgradeData.GetUpgradeLevel(CharacterTypeToUpgradeType(type)));
    }
    return loadout;
}

// The seeker gets the inverted seed, so that its choices do not run through the same numbers as
// the setup.
AutoGame::AutoGame(GameMode gameMode, uint64_t seed)
    : m_seeker(~seed), m_gameData{.m_gameMode = gameMode, .m_gameMetaData = std::make_shared<GameMetaData>()} {
    RandomSource random(seed);
    AddSeat("first", "Ada", random);
    if (GetIsCoopMode(gameMode))
        AddSeat("second", "Bram", random);

    // A seed of 0 would ask the clock.
    const uint32_t dealSeed = std::max(random.Next(), 1u);
    if (GetIsDailyMode(gameMode))
        m_gameData.m_dailyChallengeInfo = DrawChallenge(dealSeed);
    else
        m_gameData.m_seed = dealSeed;
    if (GetIsAdventureMode(gameMode)) {
        m_gameData.m_adventureModeData = std::make_shared<AdventureModeData>();
        m_gameData.m_adventureModeData->m_difficulty = random.Range(0, MAX_ADVENTURE_DIFFICULTY + 1);
    }

    // Taken once all seats exist, since adding one can move the others in memory.
    const Seat& first = m_seats.front();
    if (GetIsPuzzleMode(gameMode)) {
        const PuzzleObject puzzle{.m_gameMode = gameMode, .m_characterUpgrades = {first.m_loadout.m_upgradeData}};
        m_state = LoadPuzzle(first.m_user, m_gameData, puzzle, GetPuzzleGroups(gameMode));
        // BeginTurn returns early for a puzzle and does not reach its own call of this loop, so it
        // has to run here.
        m_state->DoGameActionsLoop();
    } else {
        m_state = CreateNewGame(first.m_user, m_gameData, &first.m_loadout);
    }
}

void AutoGame::AddSeat(const char* userID, const char* name, RandomSource& random) {
    Seat& seat = m_seats.emplace_back(Seat{{PlayerEntry(userID, name, true)}, DrawLoadout(random)});
    // Set before the entry joins the metadata, so that it goes in with its upgrades.
    seat.m_user.m_playerEntry.m_upgradeData = seat.m_loadout.m_upgradeData;
    m_gameData.m_gameMetaData->m_players.push_back(seat.m_user.m_playerEntry);
}

void AutoGame::BeginTurn() {
    m_state->m_turnStartActionIndex = m_state->m_currentActionIndex;
    if (m_state->GetIsPuzzleMode())
        return;
    const int active = m_state->GetActivePlayerIndex();
    if (auto* coop = m_state->GetGameManager().GetModeManager<CoopManager>()) {
        // The metadata must name the active player before Reinitialize is given it.
        m_gameData.m_gameMetaData->m_activePlayerIndex = active;
        m_state->Reinitialize(m_seats[active].m_user, m_gameData);
        m_state->SetYourGameMode(m_gameData.m_gameMode);
        coop->SetAnimatedPlayerIndex(active);
    }
    m_state->UpdateUpgradeData(false, &m_seats[active].m_loadout);
    m_state->DoGameActionsLoop();
}

void AutoGame::PlayToEnd() {
    while (!GetIsOver()) {
        BeginTurn();
        FinishTurn();
    }
}

} // namespace glyph
