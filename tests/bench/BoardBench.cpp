// A frame of a board of 14 cards in the middle of a cascade, at 414x736.
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "rules/actions/MatchAction.h"
#include "support/BoardRig.h"

#include <benchmark/benchmark.h>

namespace glyph {
namespace {

// Times only frames in which matches are playing, and starts over when they end.
void PlayCascades(benchmark::State& state, const std::function<void()>& draw) {
    BoardRig rig;
    rig.Own(UpgradeType::CASCADE_BONUS, 1);
    rig.Own(UpgradeType::WORD_SCORE_DISPLAY, 1);
    size_t mostDrawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!rig.m_game || !rig.GetView().GetActionPlayer().GetIsDoingAction<MatchAction>()) {
            rig.Start(GameMode::ZEN, "SADOCATGSSTATX");
            SubmitTurn(rig.GetView());
        }
        mostDrawCalls = std::max(mostDrawCalls, Renderer::BatchFrame().GetBatches().size());
        state.ResumeTiming();
        rig.m_engine.Step(Engine::FRAME_SECONDS, draw);
    }
    state.counters["mostDrawCalls"] = static_cast<double>(mostDrawCalls);
}

void BoardUpdateAndBatch(benchmark::State& state) {
    PlayCascades(state, [] { Renderer::BatchFrame(); });
}
BENCHMARK(BoardUpdateAndBatch)->Iterations(1800)->Unit(benchmark::kMillisecond);

// Reading the picture back makes sure that the drawing has been done.
void BoardWholeFrame(benchmark::State& state) {
    const Window window({.m_offscreen = true});
    PlayCascades(state, [] { benchmark::DoNotOptimize(Renderer::Capture()); });
}
BENCHMARK(BoardWholeFrame)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace glyph
