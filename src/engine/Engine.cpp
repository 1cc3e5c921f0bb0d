#include "engine/Engine.h"

#include "core/Log.h"
#include "engine/input/WindowEvents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/ui/Layout.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace glyph {
namespace {

using Seconds = std::chrono::duration<float>;
using FrameClock = std::chrono::steady_clock;

// After a stall the game goes on from where it was, and does not leap.
constexpr float LONGEST_FRAME = 0.1f;
// A little under a frame, so that a display which paces the frames itself is never missed.
constexpr Seconds SHORTEST_FRAME{Engine::FRAME_SECONDS * 0.95f};
constexpr Seconds MINIMISED_FRAME{LONGEST_FRAME};

double GetThreadCpuSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

} // namespace

Engine::Engine() {
    Input::Reset();
}

Engine::~Engine() {
    m_events.SetFocus(nullptr);
}

void Engine::Step(float realSeconds, const std::function<void()>& draw) {
    m_frameBegan.Emit(realSeconds);
    m_events.Update();
    m_world.Update(realSeconds);
    Layout::Update();
    if (draw) {
        Log::Guard("Drawing", draw);
        Sprite::LetGoOfUnusedPages();
    }
    m_world.EndFrame();
    Input::EndFrame();
}

void Engine::Run(Window& window) {
    WindowEvents events(window);
    for (auto last = FrameClock::now(); !m_world.GetIsQuitRequested();) {
        const auto start = FrameClock::now();
        events.Poll(m_world);
        ++m_tally.m_frames;
        Step(std::min(Seconds(start - std::exchange(last, start)).count(), LONGEST_FRAME), [&] {
            if (events.GetIsMinimised())
                return;
            const double drawing = GetThreadCpuSeconds();
            // A still picture is neither drawn nor swapped again.
            if (Renderer::DrawFrameIfChanged()) {
                window.Present();
                ++m_tally.m_drawnFrames;
            }
            m_tally.m_drawingCpuSeconds += GetThreadCpuSeconds() - drawing;
        });
        std::this_thread::sleep_for((events.GetIsMinimised() ? MINIMISED_FRAME : SHORTEST_FRAME) -
                                    (FrameClock::now() - start));
    }
}

} // namespace glyph
