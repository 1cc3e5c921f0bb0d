#include "board/sound/SfxManager.h"

#include <benchmark/benchmark.h>

namespace glyph {
namespace {

// All that sound costs before the first frame.
void StartSound(benchmark::State& state) {
    for (auto _ : state) {
        SfxManager::Instance().PlayBackgroundMusic();
        SfxManager::DestroyInstance();
    }
}
BENCHMARK(StartSound)->Unit(benchmark::kMillisecond);

// The fullest music under four matches.
void MixOneSecond(benchmark::State& state) {
    SfxManager& sfx = SfxManager::Instance();
    const Connection tap = sfx.GetAudio().AddTap([](auto) {});
    sfx.SetTurnsElapsed(12);
    sfx.Update(0);
    for (auto _ : state) {
        for (int match = 0; match < 4; ++match) {
            sfx.PlayMatch();
            sfx.Update(0.25f);
        }
    }
    SfxManager::DestroyInstance();
}
BENCHMARK(MixOneSecond)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace glyph
