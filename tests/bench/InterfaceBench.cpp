#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"

#include <benchmark/benchmark.h>

namespace glyph {
namespace {

// Budget: 1 ms a frame to update and batch, in at most 20 draw calls. All 300 widgets are in view. With an argument of
// 1, a text changes in every frame.
void FrameOfThreeHundredWidgets(benchmark::State& state) {
    std::string rows;
    for (int row = 0; row < 60; ++row)
        rows += R"(<Strip><Disc icon="star"/><Label name="Score" style="ink" text="Best word" grow="1"/>
                   <ProgressBar width="60" progress="0.5"/><Button style="compact" text="Buy &lt;sprite=1>"/></Strip>)";
    Engine engine;
    World& world = engine.GetWorld();
    world.SetDisplay({{1500, 1200}});
    world.GetTemplates().AddText("Crowded.xml",
                                 "<Canvas><NightSky/><Grid anchor='fill' columns='4'>" + rows + "</Grid></Canvas>");
    auto& score = Instantiate("Crowded", world.GetActiveScene()).Find("Score")->Require<Label>();

    int frame = 0;
    for (auto _ : state) {
        if (state.range(0) == 1)
            score.SetText(std::to_string(++frame));
        engine.Step(Engine::FRAME_SECONDS, [&state] {
            state.counters["draw calls"] = static_cast<double>(Renderer::BatchFrame().GetBatches().size());
        });
    }
}
BENCHMARK(FrameOfThreeHundredWidgets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace glyph
