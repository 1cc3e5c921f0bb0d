#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <SDL.h>
#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::ElementsAre;

void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    SDL_PushEvent(&event);
}

// The real loop, with the system's events fed in: frames 4 to 6 are away, and the game is paused for them.
TEST(WindowEvents, AGameThatIsAwayDrawsNothingAndComesBack) {
    for (const auto& [away, back] : {std::pair(SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED),
                                     std::pair(SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN)}) {
        Window window({.m_offscreen = true});
        // Of the window before.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
        Engine engine;
        World& world = engine.GetWorld();
        std::vector<bool> pauses;
        const Connection paused =
            world.m_pauseChanged.Connect([&pauses](bool isPaused) { pauses.push_back(isPaused); });
        // Before each frame, how many had been shown.
        std::vector<int64_t> shown;
        const Connection frames = engine.m_frameBegan.Connect([&](float) {
            // As an animation would, so that every frame that can be is drawn.
            Renderer::RequestFrame();
            shown.push_back(window.GetFrameCount());
            if (shown.size() == 3)
                PushWindowEvent(away);
            else if (shown.size() == 6)
                PushWindowEvent(back);
            else if (shown.size() == 9)
                world.RequestQuit();
        });
        engine.Run(window);
        EXPECT_THAT(shown, ElementsAre(0, 1, 2, 3, 3, 3, 3, 4, 5)) << away;
        EXPECT_THAT(pauses, ElementsAre(true, false)) << away;
    }
}

} // namespace
} // namespace glyph
