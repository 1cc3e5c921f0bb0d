// The budget of all these, with software graphics, is no frame over 16 ms.
#include "engine/ui/ScrollView.h"
#include "support/DrawnApp.h"
#include "ui/collection/CollectionScreen.h"
#include "ui/framework/ScreenManager.h"

#include <benchmark/benchmark.h>

namespace glyph {
namespace {

// The card skins scroll into view for the first time, beside the live board.
void ScrollTheCollection(benchmark::State& state) {
    constexpr float UNITS_A_FRAME = 6;
    DrawnApp app;
    auto& screen = *ScreenManager::Instance().GetScreen<CollectionScreen>();
    ScreenManager::Instance().DisplayScreen(screen);
    screen.SelectCosmetic(GetDefaultCosmetic());
    app.Settle();
    auto& list = *screen.GetNode().Find("Ivory")->GetComponentInParent<ScrollView>();

    double worst = 0;
    for (auto _ : state) {
        list.SetOffset(std::min(list.GetOffset() + UNITS_A_FRAME, list.GetMaxOffset()));
        worst = std::max(worst, app.Step());
    }
    state.counters["worst frame ms"] = worst;
}
BENCHMARK(ScrollTheCollection)->Iterations(60)->Unit(benchmark::kMillisecond);

// From the press of the button until the new books have fallen.
void GenerateAnAdventure(benchmark::State& state) {
    DrawnApp app;
    PlayerProgress::Instance().m_save.SetInt("AdventureIntroTutorial", 1);
    Node& screen = ScreenManager::Instance().DisplayScreen(ScreenType::ADVENTURE)->GetNode();
    app.Settle();

    screen.Send("GenerateAdventureData");
    double worst = 0;
    for (auto _ : state)
        worst = std::max(worst, app.Step());
    state.counters["worst frame ms"] = worst;
    if (!PlayerProgress::Instance().m_adventure.GetHasAdventureInProgress())
        state.SkipWithError("no adventure was made");
}
BENCHMARK(GenerateAnAdventure)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace glyph
