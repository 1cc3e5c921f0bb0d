// Shows how a casual player gets on, game by game, for tuning prices and missions.
#include "Command.h"
#include "career/CasualPlayer.h"
#include "core/Assets.h"
#include "rules/words/WordManager.h"

namespace glyph {
namespace {

// Prints one line a game. The word list is loaded before the player is made, so that it is there
// for the first game.
void PlayCareer(const Arguments& arguments) {
    arguments.RefuseAllBut({"--games", "--seed", "--data"}, 0);
    WordManager::LoadList(Assets::Read(WordManager::WORD_LIST_ASSET));
    CasualPlayer player(arguments.GetText("--data"), arguments.GetNumber("--seed"));
    // Held as a reference, so that the level and coins printed below are those reached after each
    // game, not those at the start.
    PlayerProgress& progress = player.GetProgress();
    for (int64_t game = 1; game <= arguments.GetNumber("--games"); ++game) {
        const CasualPlayer::GameReport report = player.PlayGame();
        std::vector<std::string> purchases;
        // The upgrades are turned into names to be joined by commas; a game without purchases ends
        // in a bare "bought=".
        std::ranges::transform(report.m_purchases, std::back_inserter(purchases), ToString<UpgradeType>);
        fmt::print("game={} score={} missions={} level={} coins={} bought={}\n", game, report.m_score,
                   report.m_missionsCompleted, progress.m_profile.GetPlayerEntry().m_level,
                   progress.m_wallet.GetCoins(), fmt::join(purchases, ","));
    }
}

const Command CAREER("career", "--games N --seed S --data FOLDER", PlayCareer);

} // namespace
} // namespace glyph
