#include "app/App.h"
#include "core/Workers.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/ScrollView.h"
#include "support/TestFiles.h"
#include "ui/collection/CollectionScreen.h"
#include "ui/framework/ScreenManager.h"

#include <benchmark/benchmark.h>

namespace glyph {
namespace {

// Budget, with software graphics: no frame over 16 ms while the card skins scroll into view for the first time, beside
// the live board.
void ScrollTheCollection(benchmark::State& state) {
    constexpr float UNITS_A_FRAME = 6;
    const TemporaryFolder folder;
    const SystemClock clock;
    const AppOptions options{.m_dataFolder = folder.GetPath() / "data", .m_usesDevices = false};
    Window window({.m_title = "Glyph Tumble", .m_size = options.m_size, .m_offscreen = true});
    App app(options, clock);
    const auto step = [&] {
        app.GetEngine().Step(Engine::FRAME_SECONDS, [&window] {
            Renderer::DrawFrame();
            window.Present();
        });
    };
    const auto settle = [&step] {
        for (int frame = 0; frame < 120; ++frame) {
            step();
            Workers::WaitUntilIdle();
        }
    };

    PlayerProgress::Instance().m_save.SetInt("AnalyticsEnabled", 1);
    app.Boot();
    settle();
    auto& screen = *ScreenManager::Instance().GetScreen<CollectionScreen>();
    ScreenManager::Instance().DisplayScreen(screen);
    screen.SelectCosmetic(GetDefaultCosmetic());
    settle();
    auto& list = *screen.GetNode().Find("Ivory")->GetComponentInParent<ScrollView>();

    std::chrono::duration<double, std::milli> worst{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list.SetOffset(std::min(list.GetOffset() + UNITS_A_FRAME, list.GetMaxOffset()));
        step();
        worst = std::max<decltype(worst)>(worst, std::chrono::steady_clock::now() - start);
    }
    state.counters["worst frame ms"] = worst.count();
}
BENCHMARK(ScrollTheCollection)->Iterations(60)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace glyph
