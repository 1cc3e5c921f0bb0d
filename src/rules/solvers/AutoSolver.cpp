/*
 * Answers two questions about a board: which words its letters can spell, and which run of moves
 * scores most. The word search is a closure that owns its input, so the direct call and the worker
 * share it. The move search plays on a clone: it makes a move, looks the board up among those
 * reached, runs the matches, notes the score and goes deeper. Before each further move it unwinds
 * the clone to the depth that the move starts from.
 */
#include "rules/solvers/AutoSolver.h"

#include "core/Lists.h"
#include "core/Log.h"
#include "core/Workers.h"
#include "rules/actions/MatchAction.h"
#include "rules/cards/State.h"
#include "rules/modes/CoopManager.h"
#include "rules/modes/GameCopies.h"
#include "rules/words/WordFinder.h"

#include <chrono>
#include <unordered_set>

namespace glyph {
namespace {

auto MakeWordSearch(const State& state) {
    auto excluded = state.GetIsCoopMode() ? state.GetWordState().m_excludedWords : OrderedSet<std::string>();
    return [letters = state.GetAvailableLetters(), excluded = std::move(excluded)] {
        return GetPossibleWords(letters, excluded);
    };
}

// Depth first, on a path of its own, since it can run as deep as there are boards.
class MoveSearch {
public:
    explicit MoveSearch(State& state) : m_state(state) {
        Enter();
        while (!m_path.empty())
            TryNextMove();
    }

    void Report() const {
        Log::Info("Potential actions performed count is: {}, nodes explored: {}", m_scoring.size(), m_explored.size());
        if (!m_best || m_best->m_matches.empty()) {
            Log::Info("No matches found");
            return;
        }
        Log::Info("Most points available is: {}", m_best->m_score);
        for (const auto& action : m_best->m_matches) {
            for (int place = action->GetMatches().GetCount() - 1; place >= 0; --place) {
                if (const Match& match = action->GetMatches()[place]; match.m_scoreType != ScoreType::MOVE)
                    Log::Info("Type: {}, Score: {}, Word: {}", ToString(match.m_scoreType), match.GetScore(),
                              match.GetWord());
            }
        }
    }

    const std::optional<ComparableGameState>& GetBest() const { return m_best; }

private:
    struct Step {
        std::vector<ActionPtr> m_moves;
        size_t m_nextMove;
        int m_actionIndex;
        // Undoing a match forgets the count, which the next move's bonus needs.
        int m_cascadeCount;
    };

    void Enter() {
        m_path.push_back({ComparableGameState::GetValidActions(m_state), 0, m_state.m_currentActionIndex,
                          m_state.GetCascadeCount()});
    }

    void TryNextMove() {
        Step& step = m_path.back();
        // A spent step is dropped without unwinding. The step below it unwinds to its own index
        // when its turn comes, which undoes every deeper level at once.
        if (step.m_nextMove == step.m_moves.size()) {
            m_path.pop_back();
            return;
        }
        // Unwinding comes first because it needs the logged actions, which are then cut from the
        // log. With m_actionIndex 4, a move at 5 and its match at 6 are undone and erased, and the
        // next move becomes action 5.
        m_state.UnwindToActionIndex(step.m_actionIndex);
        RemoveAfter(m_state.m_gameActions, step.m_actionIndex);
        m_state.SetCascadeCount(step.m_cascadeCount);

        // The board is known by where the move leaves it, before any match it makes has run.
        const ActionPtr move = step.m_moves[step.m_nextMove++];
        m_state.AddAction(move);
        ++m_state.m_currentActionIndex;
        move->Do(m_state, false);
        // A failed insert means that another order of moves led to the same letters and score, so
        // nothing new lies below. The step stays on the path, and its next move unwinds this one.
        if (!m_explored.emplace(m_state).second) {
            // The matches it found are dropped unplayed.
            RemoveAfter(m_state.m_gameActions, m_state.m_currentActionIndex);
            return;
        }
        const bool hasMatches = m_state.GetHasMatches();
        m_state.DoGameActionsLoop();
        if (hasMatches) {
            // Only a strictly higher score replaces the best, so the first board found keeps its
            // place among equals.
            if (const auto [node, isNew] = m_scoring.emplace(m_state);
                isNew && (!m_best || node->m_score > m_best->m_score))
                m_best = *node;
        }
        Enter();
    }

    State& m_state;
    std::vector<Step> m_path;
    std::unordered_set<ComparableGameState, ComparableGameState::Hash> m_explored;
    // Where the moves' matches leave the board.
    std::unordered_set<ComparableGameState, ComparableGameState::Hash> m_scoring;
    std::optional<ComparableGameState> m_best;
};

} // namespace

std::vector<Word> AutoSolver::GetPossibleWords(const State& state) {
    return MakeWordSearch(state)();
}

Future<std::vector<Word>> AutoSolver::GetPossibleWordsAsync(const State& state) {
    return Workers::Run(MakeWordSearch(state));
}

std::optional<ComparableGameState> AutoSolver::AdvancedSolve(const State& state) {
    if (GetIsZenMode(state.GetGameMode()))
        return std::nullopt;
    const auto startTime = std::chrono::steady_clock::now();
    const auto copy = CloneState(state);
    // Actions past the cursor would stand between the current board and the first move tried, so
    // they are cut from the clone.
    RemoveAfter(copy->m_gameActions, copy->m_currentActionIndex);
    if (auto* coop = copy->GetGameManager().GetModeManager<CoopManager>())
        coop->SetAnimatedPlayerIndex(copy->GetActivePlayerIndex());

    // The constructor runs the whole search and keeps a reference to the clone, which must outlive
    // it.
    const MoveSearch search(*copy);
    search.Report();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - startTime;
    Log::Info("AutoSolve took: {}s to solve", elapsed.count());
    return search.GetBest();
}

void AutoSolver::SolveThreaded(State& state) {
    // GetIsComplete does more than ask: it may collect a finished rating and run its callback just
    // before the new one replaces it.
    if (!m_zenSolver || m_zenSolver->GetIsComplete())
        m_zenSolver.emplace(state);
}

} // namespace glyph
