/*
 * Rates a board by submitting every ordering of its letters that contains a word on a simulated
 * copy, and summing up each result. Rate does this at once for the caller, while a ZenSolver does
 * it on a worker. The worker's result reaches the statistics only when GetIsComplete is polled.
 */
#include "rules/solvers/ZenSolver.h"

#include "core/Workers.h"
#include "rules/actions/MatchAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/cards/State.h"
#include "rules/modes/GameCopies.h"
#include "rules/solvers/Permutations.h"
#include "rules/words/WordManager.h"

namespace glyph {
namespace {

void CountWord(StatsData& stats, const Match& match, bool ratesRarity) {
    // Of equal scores the first word stays, but of equal rarities the last one wins, because the
    // test below uses >=.
    if (match.GetScore() > stats.m_bestWordScore) {
        stats.m_bestWordScore = match.GetScore();
        stats.m_bestWord = match.GetWord();
    }
    if (!ratesRarity)
        return;
    if (const int rarity = WordManager::GetWordRarity(match.GetWord()); rarity >= stats.m_rarestWordScore) {
        stats.m_rarestWordScore = rarity;
        stats.m_rarestWord = match.GetWord();
    }
}

MatchCombo SumUp(const State& played, const StateWord& lineup) {
    MatchCombo combo{
        .m_statsData = {.m_score = played.GetScore(), .m_wordsSpelled = static_cast<int>(played.m_spelledWords.size())},
        .m_text = lineup};
    const bool ratesRarity = GetIsSingleTurnMode(played.GetGameMode());
    for (const MatchAction* action : played.GetActionsOfType<MatchAction>()) {
        for (const Match& match : action->GetMatches()) {
            // The first word is taken before the score is tested, so a match worth nothing can
            // still supply it.
            if (!combo.m_firstWord)
                combo.m_firstWord = match.m_matchWord;
            if (match.GetScore() <= 0)
                continue;
            ++combo.m_sourceCount;
            combo.m_statsData.m_cascadeCount += match.m_scoreType == ScoreType::CASCADE;
            if (match.m_scoreType == ScoreType::LETTERS)
                CountWord(combo.m_statsData, match, ratesRarity);
        }
    }
    return combo;
}

std::vector<MatchCombo> PlayLineups(State& copy, const std::stop_token& stop) {
    StateWord letters;
    for (const CardGroup* group : copy.GetAvailableCardGroups())
        letters += group->GetStateWord();

    const auto submit = std::make_shared<SubmitTurnAction>();
    std::vector<MatchCombo> combos;
    Permutations::ForEach(letters, [&](const StateWord& lineup) {
        if (WordManager::GetHasWord(lineup)) {
            // The copy and the submit action are reused for each line-up, so the reset has to come
            // before the submission.
            copy.Reset(lineup);
            copy.DoGameAction(submit);
            combos.push_back(SumUp(copy, lineup));
        }
        // A stop is noticed between line-ups, and the combos found so far are still returned.
        return !stop.stop_requested();
    });
    return combos;
}

} // namespace

std::vector<MatchCombo> ZenSolver::Rate(State& state) {
    // An empty stop token never asks for a stop, so this runs through all the orderings before
    // returning.
    return PlayLineups(*CloneSimulatedState(state), {});
}

// The clone is made on the calling thread, before the worker starts. The token is read while
// m_rating is initialised, so m_stop has to be constructed before it.
ZenSolver::ZenSolver(State& state, std::function<void()> onComplete)
    : m_rating(Workers::Run(
          [copy = CloneSimulatedState(state), stop = m_stop.get_token()] { return PlayLineups(*copy, stop); })),
      m_onCompleteCallback(std::move(onComplete)) {
    if (state.GetIsDailyMode())
        return;
    // The game and the solver share this object, so statistics calculated later also reach the
    // game. A daily game leaves the pointer null, which sends them to m_dailyChapter.
    if (!state.m_adventureModeData)
        state.m_adventureModeData = std::make_shared<AdventureModeData>();
    m_adventureModeData = state.m_adventureModeData;
}

bool ZenSolver::GetIsComplete() {
    if (m_completedSolve || m_stop.stop_requested() || !m_rating.GetIsDone())
        return m_completedSolve;
    m_matchCombos = m_rating.Get();
    if (m_adventureModeData)
        m_adventureModeData->CalculateStats(m_matchCombos);
    else
        m_dailyChapter.CalculateStats(m_matchCombos);
    // Set before the callback, so that a callback asking GetIsComplete gets true at once and does
    // not collect the rating again.
    m_completedSolve = true;
    if (m_onCompleteCallback)
        m_onCompleteCallback();
    return true;
}

} // namespace glyph
