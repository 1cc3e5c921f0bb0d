// Playing adventure levels and daily chapters as well as they can be played.
#include "Driver.h"
#include "Script.h"
#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "rules/cards/State.h"
#include "rules/modes/ChallengeGameManager.h"
#include "rules/records/AdventureModeData.h"

namespace glyph {
namespace {

// An adventure level has one best line-up. A daily challenge has one per chapter, chosen by the
// turns that remain, so the answer changes as the game goes on. A best that is not there makes
// value() throw.
StateWord GetBestLineUp(const GameStateManager& game) {
    if (game.GetAdventureData())
        return game.GetAdventureData()->GetBestStatsType(StatType::SCORE).value().m_text;
    const auto& daily = *game.GetCurrentAnimatedState()->GetModeManager<ChallengeGameManager>();
    const int chapter = daily.GetChapterIndex(game.GetCurrentState()->GetTurnsRemaining());
    return daily.GetDailyChallengeData()->m_chapters.at(chapter).m_bestScoringWordMatches.value().m_text;
}

void SpellBest(Driver& driver, const Line&) {
    // The turns have to be up to date before the best is looked up, or it could be that of the
    // chapter just left.
    Command::Run(driver, "settle", {});
    const StateWord best = GetBestLineUp(GameStateManager::Instance());
    std::string letters;
    for (const char16_t unit : best)
        letters += static_cast<char>(UnmaskChar(unit));
    // Slashes in the stored line-up are not cards to drag: CAT/DOG is spelled as CATDOG.
    std::erase(letters, '/');
    Command::Run(driver, "spell " + letters, {});
}

const Command SPELL_BEST("spell-best", "arranges the best line-up of an adventure level or a daily chapter", SpellBest);

void PlayDaily(Driver& driver, const Line&) {
    const auto run = [&driver](std::initializer_list<const char*> commands) {
        for (const char* command : commands)
            Command::Run(driver, command, {});
    };
    run({"expect Wordsmith", "spell-best", "submit", "settle"});
    // Each round submits once before spell-best, which picks its chapter by the turns that remain,
    // and once more to score what it spelled. Stopping at one turn leaves the last chapter scored
    // but not closed.
    while (GameStateManager::Instance().GetCurrentState()->GetTurnsRemaining() > 1)
        run({"submit", "settle", "spell-best", "submit", "settle"});
}

const Command PLAY_DAILY("play-daily", "scores the best word of each daily chapter, and leaves the last one open",
                         PlayDaily);

} // namespace
} // namespace glyph
