// Plays the real game by script: off screen, on a virtual clock, with the input that a player would make. Whatever goes
// wrong is thrown as std::runtime_error.
#pragma once

#include "app/App.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "engine/render/Window.h"

namespace glyph {

// Moves only when a frame passes or a script moves it.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(DateTime start) : m_start(start) {}

    DateTime GetUtcNow() const override { return m_start + TimeSpan(m_passed.load()); }
    std::chrono::seconds GetUtcOffset(DateTime) const override { return {}; }
    void Advance(TimeSpan span) { m_passed += span.count(); }

private:
    const DateTime m_start;
    // Workers read it too.
    std::atomic<TimeSpan::rep> m_passed = 0;
};

class Driver {
public:
    // How long a command waits for what it needs, in the game's seconds.
    static constexpr float PATIENCE = 20;

    Driver(AppOptions options, DateTime now, bool showsWindow);

    // Launches and boots the game if it is not running. Until then a script may prepare the data folder.
    App& GetApp();
    // The same with no boot, for showing something else.
    App& Launch();
    bool GetIsLaunched() const { return m_app.has_value(); }
    void Quit() { m_app.reset(); }

    const AppOptions& GetOptions() const { return m_options; }
    VirtualClock& GetClock() { return m_clock; }
    Window& GetWindow() { return m_window; }
    const Display& GetDisplay() const { return m_display; }
    void SetDisplay(const Display& display);

    // Off screen nothing is drawn unless asked, since most scripts look only at the scene. From now on every nth frame
    // is drawn, or none with 0.
    void SetDrawsEvery(int frames) { m_drawsEvery = frames; }
    // One frame. Every worker and request finishes within it, so that a run does not depend on the machine's speed.
    void Step();
    void Wait(float seconds);
    // Fails with the complaint, and what is on screen, when patience runs out.
    void WaitUntil(const std::function<bool()>& condition, std::string_view complaint, float seconds = PATIENCE);

    // Positions are pixels from the bottom left.
    void FeedPointer(PointerPhase phase, Vec2 position);
    void Tap(Vec2 position);
    void MovePointer(Vec2 to, float seconds);
    // Rests at the end before letting go, so that nothing is flung.
    void Drag(Vec2 from, Vec2 to);
    // Down in one frame and up in the next.
    void PressKey(Key key);

    // The addresses that would have gone to a browser.
    const std::vector<std::string>& GetOpenedLinks() const { return m_openedLinks; }
    // The title and text of each notification of this device that fell due, which would have gone to the desktop.
    const std::vector<std::string>& GetShownNotifications() const { return m_shownNotifications; }

    // From now on a logged error that holds this text does not fail the run.
    void AllowError(std::string text);
    void FailOnLoggedErrors();

private:
    AppOptions m_options;
    VirtualClock m_clock;
    Display m_display;
    std::vector<std::string> m_openedLinks;
    std::vector<std::string> m_shownNotifications;
    std::mutex m_errorsMutex;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_allowedErrors;
    LogListener m_listener;
    Window m_window;
    int m_drawsEvery = 0;
    int64_t m_frame = 0;
    std::optional<App> m_app;
    Connection m_turning;
};

} // namespace glyph
