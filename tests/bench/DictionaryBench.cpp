#include "core/Assets.h"
#include "rules/words/Rack.h"
#include "rules/words/WordGameState.h"
#include "rules/words/WordManager.h"

#include <benchmark/benchmark.h>

namespace glyph {
namespace {

// Budget: 50 ms and 8 MB.
void LoadDictionary(benchmark::State& state) {
    for (auto _ : state) {
        const WordTree tree(Assets::Read(WordManager::WORD_LIST_ASSET));
        state.counters["MB"] = static_cast<double>(tree.GetMemorySize()) / 1e6;
    }
}
BENCHMARK(LoadDictionary)->Unit(benchmark::kMillisecond);

// Budgets: 3, 12 and 46 microseconds. Racks come off the top of full bags, and are too many to stay in the cache.
void FindWordsOfRack(benchmark::State& state) {
    const WordTree tree(Assets::Read(WordManager::WORD_LIST_ASSET));
    std::vector<std::string> racks;
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        const WordGameState bag = WordGameState::CreateStateWithSeed({.m_rareLetterLevel = 5}, seed);
        racks.push_back(GetTextFromTiles(bag.m_tiles).substr(0, state.range()));
    }
    size_t next = 0;
    double words = 0;
    for (auto _ : state) {
        Rack(racks[next++ % racks.size()]).ForEachWord(tree, [&](std::string_view) {
            ++words;
            return RackStep::GO_ON;
        });
    }
    state.counters["words"] = benchmark::Counter(words, benchmark::Counter::kAvgIterations);
}
BENCHMARK(FindWordsOfRack)->Arg(7)->Arg(10)->Arg(14)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace glyph
