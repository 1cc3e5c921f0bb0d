// The screens on which a player sits and thinks, each left alone for 10 s in the game's own frame loop, with its sound
// playing. Their budgets hold with drawing on one thread (LP_NUM_THREADS=1), where bench-table runs them, and with a
// sound device that keeps time by itself, such as SDL_AUDIODRIVER=dummy.
#include "board/sound/SfxManager.h"
#include "engine/render/QuadBuffer.h"
#include "support/DrawnApp.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"

#include <benchmark/benchmark.h>

namespace glyph {
namespace {

constexpr float STILL_SECONDS = 10;
constexpr int WHOLE_FRAMES = 30;

double GetCpuSeconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

// The device's thread's own time, read from inside its calls.
class SoundTime {
public:
    SoundTime()
        : m_tap(SfxManager::Instance().GetAudio().AddTap([this](auto) {
              const double now = GetCpuSeconds(CLOCK_THREAD_CPUTIME_ID);
              if (m_isMeasuring && !m_start)
                  m_start = now;
              m_last = now;
          })) {}

    void Start() { m_isMeasuring = true; }
    // Once the measure is over.
    double Stop() {
        m_tap = {};
        return m_start ? m_last - *m_start : 0;
    }

private:
    std::atomic<bool> m_isMeasuring = false;
    std::optional<double> m_start;
    double m_last = 0;
    Connection m_tap;
};

// Shares of one core.
void StayStill(benchmark::State& state, DrawnApp& app) {
    SfxManager::Instance().GetAudio().OpenDevice();
    app.Settle();
    if (!SfxManager::Instance().GetAudio().GetHasDevice())
        return state.SkipWithError("there is no sound device");

    // The cost of a frame drawn whole, as after a change of screen.
    double wholeFrames = 0;
    for (int frame = 0; frame < WHOLE_FRAMES; ++frame) {
        const double start = GetCpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        Renderer::DrawFrame();
        app.GetWindow().Present();
        app.GetWindow().WaitUntilDrawn();
        wholeFrames += GetCpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - start;
    }
    state.counters["whole frame ms"] = wholeFrames / WHOLE_FRAMES * 1e3;

    Engine& engine = app.GetApp().GetEngine();
    float elapsed = 0;
    const Connection timer = engine.m_frameBegan.Connect([&elapsed, &engine](float seconds) {
        if ((elapsed += seconds) >= STILL_SECONDS)
            engine.GetWorld().RequestQuit();
    });
    SoundTime sound;
    for (auto _ : state) {
        const Engine::Tally before = engine.GetTally();
        const int64_t framesBefore = app.GetWindow().GetFrameCount();
        const double pixelsBefore = Renderer::GetPixelsDrawn();
        const double shadedBefore = QuadBuffer::GetPixelsShaded();
        const double movesBefore = QuadBuffer::GetScissorMoves();
        const double process = GetCpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double mainThread = GetCpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const auto wall = std::chrono::steady_clock::now();
        sound.Start();
        engine.Run(app.GetWindow());
        const double soundSeconds = sound.Stop();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        const Engine::Tally& after = engine.GetTally();
        const double updates = GetCpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainThread -
                               (after.m_drawingCpuSeconds - before.m_drawingCpuSeconds);
        const double all = GetCpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process;
        const auto share = [seconds](double cpu) { return cpu / seconds * 100; };
        state.counters["cpu %"] = share(all);
        state.counters["updates %"] = share(updates);
        state.counters["sound %"] = share(soundSeconds);
        // The renderer's threads, the main thread's drawing, and anything else that ran.
        state.counters["drawing %"] = share(all - updates - soundSeconds);
        const auto frames = static_cast<double>(app.GetWindow().GetFrameCount() - framesBefore);
        state.counters["frames drawn"] = frames;
        state.counters["pixels a frame"] = frames > 0 ? (Renderer::GetPixelsDrawn() - pixelsBefore) / frames : 0;
        // Each pixel drawn is shaded once for every layer that reaches it, but where it is laid from a kept picture.
        state.counters["shaded a frame"] = frames > 0 ? (QuadBuffer::GetPixelsShaded() - shadedBefore) / frames : 0;
        // Each has the driver check all of its state again, which costs more than shading a few hundred pixels.
        state.counters["scissor moves a frame"] =
            frames > 0 ? (QuadBuffer::GetScissorMoves() - movesBefore) / frames : 0;
        state.counters["updates"] = static_cast<double>(after.m_frames - before.m_frames);
    }
}

void StillMenu(benchmark::State& state) {
    DrawnApp app;
    StayStill(state, app);
}
BENCHMARK(StillMenu)->Iterations(1)->Unit(benchmark::kMillisecond);

// Where the first start asks the player's name.
void StillFirstStart(benchmark::State& state) {
    DrawnApp app(true);
    const UIScreen* screen = ScreenManager::Instance().GetActiveScreen();
    if (!screen || screen->GetScreenType() != ScreenType::INTRO_SCREEN)
        return state.SkipWithError("the first start asks no name");
    StayStill(state, app);
}
BENCHMARK(StillFirstStart)->Iterations(1)->Unit(benchmark::kMillisecond);

// A game that waits for the player's move.
void StillBoard(benchmark::State& state) {
    DrawnApp app;
    PlayerProgress& progress = PlayerProgress::Instance();
    SceneLoader::Instance().LoadGame({.m_gameMode = GameMode::ZEN,
                                      .m_gameMetaData = progress.m_profile.GetLocalUser().CreateSoloMetaData(),
                                      .m_seed = 1});
    app.Settle();
    StayStill(state, app);
}
BENCHMARK(StillBoard)->Iterations(1)->Unit(benchmark::kMillisecond);

void StillShop(benchmark::State& state) {
    DrawnApp app;
    ScreenManager::Instance().DisplayScreen(ScreenType::SHOP);
    app.Settle();
    StayStill(state, app);
}
BENCHMARK(StillShop)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace glyph
