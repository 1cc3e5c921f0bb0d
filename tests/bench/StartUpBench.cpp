#include "app/App.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "progress/feed/FeedState.h"
#include "support/TestFiles.h"
#include "ui/framework/ScreenManager.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace glyph {
namespace {

using Stopwatch = std::chrono::steady_clock;

bool GetIsMenuUsable() {
    const UIScreen* menu = ScreenManager::Exists() ? ScreenManager::Instance().GetActiveScreen() : nullptr;
    return menu && menu->GetScreenType() == ScreenType::MAIN_MENU && menu->GetNode().GetOpacity() == 1;
}

// Budgets, with software graphics: the first frame within 0.4 s, the menu faded in within 1 s, and under 200 MB. Run it
// alone (--benchmark_filter=StartUp), since the others warm the caches and add to the memory.
void StartUp(benchmark::State& state) {
    const TemporaryFolder folder;
    const SystemClock clock;
    for (auto _ : state) {
        const auto launch = Stopwatch::now();
        const auto getSeconds = [launch] { return std::chrono::duration<double>(Stopwatch::now() - launch).count(); };
        const AppOptions options{.m_dataFolder = folder.GetPath() / "data", .m_usesDevices = false};
        Window window({.m_title = "Glyph Tumble", .m_size = options.m_size, .m_offscreen = true});
        App app(options, clock);
        // A returning player's start, whose first screen is the menu.
        PlayerProgress::Instance().m_save.SetInt("AnalyticsEnabled", 1);
        PlayerProgress::Instance().m_feed.AddArrayValue(COMPLETED_ENTRY, "1_TutorialData");
        app.Boot();

        for (double last = getSeconds(); !GetIsMenuUsable();) {
            const double now = getSeconds();
            if (now > 10)
                return state.SkipWithError("The menu never came");
            app.GetEngine().Step(static_cast<float>(now - std::exchange(last, now)), [&window] {
                Renderer::DrawFrame();
                window.Present();
            });
            state.counters.try_emplace("first frame s", getSeconds());
        }
        state.counters["menu s"] = getSeconds();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["resident MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    }
}
BENCHMARK(StartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace glyph
