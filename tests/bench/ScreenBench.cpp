// The budget of all these, with software graphics, is no frame over 16 ms.
#include "engine/input/Input.h"
#include "engine/ui/ScrollView.h"
#include "rules/cards/State.h"
#include "support/BoardPlay.h"
#include "support/DrawnApp.h"
#include "ui/collection/CollectionScreen.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"
#include "ui/tabs/CascadePreviewPiece.h"

#include <benchmark/benchmark.h>

namespace glyph {
namespace {

// The slowest frames of a run, as a whole and in the main thread's own work.
class WorstFrames {
public:
    void Step(DrawnApp& app) {
        m_wall = std::max(m_wall, app.Step());
        m_cpu = std::max(m_cpu, app.GetLastFrameCpuMs());
    }
    void Report(benchmark::State& state) const {
        state.counters["worst frame ms"] = m_wall;
        state.counters["worst frame cpu ms"] = m_cpu;
    }

private:
    double m_wall = 0;
    double m_cpu = 0;
};

// The card skins scroll into view for the first time, beside the live board.
void ScrollTheCollection(benchmark::State& state) {
    constexpr float UNITS_A_FRAME = 6;
    DrawnApp app;
    auto& screen = *ScreenManager::Instance().GetScreen<CollectionScreen>();
    ScreenManager::Instance().DisplayScreen(screen);
    screen.SelectCosmetic(GetDefaultCosmetic());
    app.Settle();
    auto& list = *screen.GetNode().Find("Ivory")->GetComponentInParent<ScrollView>();

    WorstFrames worst;
    for (auto _ : state) {
        list.SetOffset(std::min(list.GetOffset() + UNITS_A_FRAME, list.GetMaxOffset()));
        worst.Step(app);
    }
    worst.Report(state);
}
BENCHMARK(ScrollTheCollection)->Iterations(60)->Unit(benchmark::kMillisecond);

// From the press of the button until the new books have fallen.
void GenerateAnAdventure(benchmark::State& state) {
    DrawnApp app;
    PlayerProgress::Instance().m_save.SetInt("AdventureIntroTutorial", 1);
    Node& screen = ScreenManager::Instance().DisplayScreen(ScreenType::ADVENTURE)->GetNode();
    app.Settle();

    screen.Send("GenerateAdventureData");
    WorstFrames worst;
    for (auto _ : state)
        worst.Step(app);
    worst.Report(state);
    if (!PlayerProgress::Instance().m_adventure.GetHasAdventureInProgress())
        state.SkipWithError("no adventure was made");
}
BENCHMARK(GenerateAnAdventure)->Iterations(200)->Unit(benchmark::kMillisecond);

// A card held over a board whose line-ups cascade, and carried to and fro, so that the preview follows each new gap.
void DragWithCascadePreview(benchmark::State& state) {
    constexpr int FRAMES_A_SLOT = 6;
    DrawnApp app;
    PlayerProgress& progress = PlayerProgress::Instance();
    progress.m_wallet.SetUpgradeLevel(UpgradeType::CASCADE_BONUS, 1);
    SceneLoader::Instance().LoadGame({.m_gameMode = GameMode::ZEN,
                                      .m_gameMetaData = progress.m_profile.GetLocalUser().CreateSoloMetaData(),
                                      .m_seed = 1});
    app.Settle();
    AnimatedState& view = *GameStateManager::Instance().GetCurrentAnimatedState();
    CardGroup& board = view.GetState().GetBoardGroup();
    board.SetCards(u"JUCAGTVV");
    board.SetCardsToSpawn(board.GetCardCount());
    view.Synchronize(true);
    app.Settle();

    const int row = view.GetState().GetBoardGroupIndex();
    const int last = board.GetCardCount() - 1;
    const auto& previews = World::Get().FindObjectsOfTypeAll<CascadePreviewPiece>();
    Input::FeedPointer({PointerChange::MOUSE, PointerPhase::DOWN, GetSlotOnScreen(view, row, 4)});
    app.Step();
    WorstFrames worst;
    int frame = 0;
    int cascadingFrames = 0;
    for (auto _ : state) {
        // From the last slot to the first and back, a slot at a time.
        const int step = frame++ / FRAMES_A_SLOT % (2 * last);
        const int slot = step < last ? last - step : step - last;
        Input::FeedPointer({PointerChange::MOUSE, PointerPhase::MOVE, GetSlotOnScreen(view, row, slot)});
        worst.Step(app);
        cascadingFrames += !previews.empty() && previews.front()->GetCascadeCount() > 0;
    }
    Input::FeedPointer({PointerChange::MOUSE, PointerPhase::UP, Input::GetMousePosition()});
    worst.Report(state);
    state.counters["frames previewing a cascade"] = cascadingFrames;
    if (cascadingFrames == 0)
        state.SkipWithError("no cascade was previewed");
}
BENCHMARK(DragWithCascadePreview)->Iterations(180)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace glyph
