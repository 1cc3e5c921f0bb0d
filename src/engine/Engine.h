// The frame loop: input, update, layout, drawing, end of frame. It runs in a window on the real clock, or is stepped
// by hand with no window at all. A window must outlive it.
#pragma once

#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace glyph {

class Window;

class Engine {
public:
    static constexpr float FRAME_SECONDS = 1 / 60.0f;

    // What the frames of Run have cost so far.
    struct Tally {
        int64_t m_frames = 0;
        int64_t m_drawnFrames = 0;
        // The main thread's own time in drawing, which is apart from the renderer's threads.
        double m_drawingCpuSeconds = 0;
    };

    Engine();
    ~Engine();

    World& GetWorld() { return m_world; }

    // One frame with whatever input has been fed. `draw` runs when the world is ready to be seen.
    void Step(float realSeconds = FRAME_SECONDS, const std::function<void()>& draw = {});

    // Until the window is closed, the process is told to end or the world asks to quit.
    void Run(Window& window);

    const Tally& GetTally() const { return m_tally; }

    // With the frame's real seconds, before any component runs: for services that are not part of a scene.
    Signal<float> m_frameBegan;

private:
    EventSystem m_events;
    World m_world;
    Tally m_tally;
};

} // namespace glyph
