/*
 * Simulates one person's progress, game by game, on a clock of its own. PlayGame plays a game to
 * its end, grants experience for the score and the completed missions, gives up on stale missions,
 * and then visits the shop. Time moves on only through m_now, by a fixed amount after each turn
 * and each game, so half a day between sittings costs no waiting.
 */
#include "career/CasualPlayer.h"

#include "autoplay/WordSeeker.h"
#include "progress/missions/MissionTracker.h"
#include "rules/cards/State.h"
#include "rules/modes/GameStart.h"
#include "rules/words/WordFinder.h"
#include "rules/words/WordManager.h"

namespace glyph {
namespace {

constexpr GameMode MODE = GameMode::ZEN;
constexpr size_t LONGEST_WORD = 5;
constexpr int RAREST_WORD = 35;

constexpr UpgradeType MODE_UNLOCKS[] = {UpgradeType::DAILY_MODE, UpgradeType::ADVENTURE_MODE,
                                        UpgradeType::GAME_MODE_ADVANCED};

constexpr int GAMES_PER_SITTING = 5;
constexpr std::chrono::seconds TIME_PER_TURN(30);
constexpr std::chrono::minutes TIME_BETWEEN_GAMES(1);
constexpr std::chrono::hours TIME_BETWEEN_SITTINGS(12);
// After this many games they give up on a mission, and skip it.
constexpr int MISSION_PATIENCE = 8;

} // namespace

// The progress is handed this object as its clock, and the random source too, so m_now and
// m_random have to be declared before m_progress.
CasualPlayer::CasualPlayer(const std::filesystem::path& dataFolder, uint64_t seed)
    : m_random(seed), m_progress(dataFolder, *this, m_random) {
    m_progress.m_save.Initialize();
}

std::string CasualPlayer::ChooseWord(const State& state) {
    std::vector<Word> words =
        GetPossibleWords(GetLetters(state.GetBoardGroup().GetCards()), state.GetWordState().m_excludedWords);
    std::erase_if(words, [](const Word& word) {
        return word.m_text.size() > LONGEST_WORD || WordManager::GetWordRarity(word.m_text) > RAREST_WORD;
    });
    // An empty word makes Spell do nothing, and the turn is submitted as the board stands.
    return words.empty() ? std::string() : words[m_random.Range(0, static_cast<int>(words.size()))].m_text;
}

void CasualPlayer::PlayTurn(State& state) {
    const int turnsElapsed = state.GetTurnsElapsed();
    WordSeeker::Spell(state, ChooseWord(state));
    state.DoSubmitTurnAction();
    if (state.GetTurnsElapsed() == turnsElapsed)
        state.DoEndTurnAction();
    m_now = m_now + TIME_PER_TURN;
}

std::vector<UpgradeType> CasualPlayer::VisitShop() {
    UpgradeShop& shop = m_progress.m_shop;
    std::vector<UpgradeType> purchases;
    if (shop.GetShouldPlayTutorial()) {
        shop.GrantTutorialCoins();
        shop.BuyUpgrade(purchases.emplace_back(UpgradeType::SINGLEPLAYER_MODE));
    }
    for (const UpgradeType mode : MODE_UNLOCKS) {
        if (m_progress.m_wallet.GetUpgradeLevel(mode) == 0 && shop.BuyUpgrade(mode))
            purchases.push_back(mode);
    }
    // Goes on until the shop offers nothing, so each purchase has to change what it offers next.
    while (const UpgradeContainer* upgrade = shop.GetAvailableUpgrade(MODE))
        shop.BuyUpgrade(purchases.emplace_back(upgrade->m_upgradeType));
    return purchases;
}

CasualPlayer::GameReport CasualPlayer::PlayGame() {
    // The lowest bit is set so that the seed is never 0.
    GameLoadingData gameData{.m_gameMode = MODE, .m_seed = m_random.Next() | 1};
    const LocalUser you = m_progress.m_profile.GetLocalUser();
    gameData.m_gameMetaData = you.CreateSoloMetaData();
    const auto state = CreateNewGame(you, gameData, &m_progress.m_wallet);
    MissionTracker missions(m_progress.m_missions, m_progress.m_missions.TopUpMissions(), state->GetYourStats(), MODE);
    while (!state->GetIsGameEnding())
        PlayTurn(*state);

    GameReport report{state->GetScore()};
    // Read anew for each grant, since an earlier one may have raised the level.
    const auto getLevel = [this] { return m_progress.m_profile.GetPlayerEntry().m_level; };
    m_progress.m_profile.RaiseHighscore(MODE, report.m_score);
    m_progress.m_challenges.GetSortedChallengeProgress(*state->GetYourStats(), state->GetStats(StatScope::GAME), MODE);
    m_progress.m_experience.Grant(GetGameExperience(MODE, report.m_score, getLevel()));

    missions.UpdateAtGameEnd(state->GetYourStats());
    for (const Mission& mission : missions.RemoveCompletedMissions()) {
        m_progress.m_experience.Grant(GetMissionExperience(mission, getLevel()));
        // Forgotten, so that the same mission counts from the start if it is drawn again.
        m_missionStarts.erase(mission.GetMissionKey());
        ++report.m_missionsCompleted;
    }
    // Runs from the last row, so that a skip cannot shift the rows still to be visited.
    for (int index = static_cast<int>(missions.GetRows().size()) - 1; index >= 0; --index) {
        // An existing entry keeps its first game: a mission first noted at 2 games played is
        // skipped at 10.
        const auto start = m_missionStarts.emplace(missions.GetRows()[index].m_mission.GetMissionKey(), m_gamesPlayed);
        if (m_gamesPlayed - start.first->second >= MISSION_PATIENCE) {
            m_missionStarts.erase(start.first);
            missions.SkipMission(index);
        }
    }

    report.m_purchases = VisitShop();
    // The count goes up first, so the long break follows games 5, 10 and so on.
    m_now = m_now + (++m_gamesPlayed % GAMES_PER_SITTING == 0 ? TIME_BETWEEN_SITTINGS : TIME_BETWEEN_GAMES);
    return report;
}

} // namespace glyph
