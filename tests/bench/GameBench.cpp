/*
 * Times three costly operations on games that AutoGame has played or dealt from fixed seeds:
 * copying a game, forecasting a cascade and rating line-ups. Each benchmark loads the word list
 * and prepares its games before its timed loop, so neither is measured. Where there are many
 * games, the loop takes them in turn, so that the result doesn't hang on a single position.
 */
#include "autoplay/AutoGame.h"
#include "core/Assets.h"
#include "rules/modes/GameCopies.h"
#include "rules/solvers/ZenSolver.h"
#include "rules/words/WordManager.h"
#include "ui/tabs/CascadeForecast.h"

#include <benchmark/benchmark.h>

namespace glyph {
namespace {

constexpr int GAME_COUNT = 40;

void LoadWords() {
    WordManager::LoadList(Assets::Read(WordManager::WORD_LIST_ASSET));
}

// Budget: 0.5 ms. The games are half played.
void CopyGame(benchmark::State& state, GameMode gameMode) {
    LoadWords();
    std::deque<AutoGame> games;
    for (int seed = 1; seed <= GAME_COUNT; ++seed) {
        AutoGame& game = games.emplace_back(gameMode, seed);
        // Where a turn moves one from remaining to elapsed, a game of 10 turns stops at 5 and 5.
        while (game.GetState().GetTurnsElapsed() + 1 < game.GetState().GetTurnsRemaining()) {
            game.BeginTurn();
            game.FinishTurn();
        }
    }
    size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CloneState(games[next++ % games.size()].GetState()));
}
BENCHMARK_CAPTURE(CopyGame, zen, GameMode::ZEN)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CopyGame, advanced, GameMode::ADVANCED)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CopyGame, coop, GameMode::COOPERATIVE)->Unit(benchmark::kMillisecond);

// Budget: 2 ms. The dearest preview of a drag is a turn's first, which copies the game too.
void FirstCascadePreview(benchmark::State& state) {
    LoadWords();
    AutoGame game(GameMode::ZEN, 1);
    game.GetState().AddTurns(20);
    while (game.GetState().GetTurnsRemaining() > 1) {
        game.BeginTurn();
        game.FinishTurn();
    }
    // A new forecaster in each pass keeps the copying of the game within the time, as on a turn's
    // first preview.
    for (auto _ : state)
        benchmark::DoNotOptimize(CascadeForecaster(game.GetState()).Forecast(u"FJUCATGOXBEDS"));
}
BENCHMARK(FirstCascadePreview)->Unit(benchmark::kMillisecond);

// Budget: 5 ms.
void RateSixCards(benchmark::State& state) {
    LoadWords();
    std::deque<AutoGame> games;
    // Seeds are tried until 40 games have exactly six cards; a game of another size is dropped at
    // once, so the kept ones don't have consecutive seeds.
    for (int seed = 1; games.size() < GAME_COUNT; ++seed) {
        if (games.emplace_back(GameMode::ADVENTURE_ZEN, seed).GetState().GetGameCardCount() != 6)
            games.pop_back();
    }
    size_t next = 0;
    double lineups = 0;
    for (auto _ : state)
        lineups += static_cast<double>(ZenSolver::Rate(games[next++ % games.size()].GetState()).size());
    state.counters["lineups"] = benchmark::Counter(lineups, benchmark::Counter::kAvgIterations);
}
BENCHMARK(RateSixCards)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace glyph
