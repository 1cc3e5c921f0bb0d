// The whole game at its main menu, drawn off screen frame by frame, for measuring how long frames take.
#pragma once

#include "app/App.h"
#include "core/Workers.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "progress/feed/FeedState.h"
#include "support/TestFiles.h"

#include <time.h>

#include <thread>

namespace glyph {

class DrawnApp {
public:
    // A player who has answered the intro, done the first lesson and seen the first game's hints, so that nothing
    // stands between the measures and the menu or the board; or one who starts the game for the first time.
    explicit DrawnApp(bool isFirstStart = false) {
        if (!isFirstStart) {
            PlayerProgress& progress = PlayerProgress::Instance();
            progress.m_save.SetInt("AnalyticsEnabled", 1);
            progress.m_save.SetInt("SingleplayerTutorial", 1);
            progress.m_feed.AddArrayValue(COMPLETED_ENTRY, "1_TutorialData");
        }
        m_app.Boot();
        Settle();
    }

    App& GetApp() { return m_app; }
    Window& GetWindow() { return m_window; }

    // One frame, drawn as the game's own loop draws it, and then the rest of its time, which that loop leaves to the
    // renderer: drawn back to back, frames would queue up behind a software renderer and be paid for wherever something
    // waits on it. Gives the milliseconds that the frame took.
    double Step() {
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = GetThreadCpuMs();
        m_app.GetEngine().Step(Engine::FRAME_SECONDS, [this] {
            if (Renderer::DrawFrameIfChanged())
                m_window.Present();
        });
        const auto end = std::chrono::steady_clock::now();
        m_lastFrameCpuMs = GetThreadCpuMs() - startCpu;
        std::this_thread::sleep_until(start + std::chrono::duration<float>(Engine::FRAME_SECONDS));
        return std::chrono::duration<double, std::milli>(end - start).count();
    }

    // The main thread's own work in the last frame, without its waits for the renderer or for a turn of the machine.
    double GetLastFrameCpuMs() const { return m_lastFrameCpuMs; }

    void Settle() {
        for (int frame = 0; frame < 120; ++frame) {
            Step();
            Workers::WaitUntilIdle();
        }
    }

private:
    static double GetThreadCpuMs() {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) * 1e-6;
    }

    double m_lastFrameCpuMs = 0;
    const TemporaryFolder m_folder;
    const SystemClock m_clock;
    const AppOptions m_options{.m_dataFolder = m_folder.GetPath() / "data", .m_usesDevices = false};
    Window m_window{{.m_title = "Glyph Tumble", .m_size = m_options.m_size, .m_offscreen = true}};
    App m_app{m_options, m_clock};
};

} // namespace glyph
