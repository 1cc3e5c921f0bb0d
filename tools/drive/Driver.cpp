/*
 * Runs the game one fixed frame at a time, with every wait, tap and drag built on Step. A step
 * advances the virtual clock, runs the engine, lets the workers finish and then throws if an error
 * was logged. The app is created on first need, and the clock, display and collected links and
 * notifications belong to the driver, so they outlive a restart.
 */
#include "Driver.h"

#include "Sight.h"
#include "engine/render/Renderer.h"
#include "platform/Links.h"
#include "platform/desktop/DesktopServices.h"

#include <fmt/format.h>

namespace glyph {
namespace {

constexpr float TAP_SECONDS = 0.05f;
constexpr float DRAG_SECONDS = 0.25f;
constexpr float REST_SECONDS = 0.25f;

// Rounds to whole frames with a minimum of one, so a wait of 0 seconds still lets one frame pass.
int CountFrames(float seconds) {
    return std::max(static_cast<int>(std::lround(seconds / Engine::FRAME_SECONDS)), 1);
}

} // namespace

Driver::Driver(AppOptions options, DateTime now, bool showsWindow)
    : m_options(std::move(options)), m_clock(now), m_display{m_options.m_size},
      m_listener([this](LogLevel level, std::string_view message) {
          // Errors may be logged from a worker, where throwing would not reach the script. They
          // are kept under the lock until FailOnLoggedErrors throws on the driver's side.
          const std::scoped_lock lock(m_errorsMutex);
          if (level == LogLevel::ERROR)
              m_errors.emplace_back(message);
      }),
      m_window({"Glyph Tumble", m_options.m_size, !showsWindow}) {
    Links::SetOpener([this](const std::string& url) {
        m_openedLinks.push_back(url);
        return true;
    });
    DesktopNotifications::SetShower([this](const LocalNotification& notification) {
        m_shownNotifications.push_back(fmt::format("{}: {}", notification.m_title, notification.m_subtitle));
    });
}

App& Driver::GetApp() {
    if (!m_app)
        Launch().Boot();
    return *m_app;
}

App& Driver::Launch() {
    // emplace destroys a running app before it builds the new one. The display is handed over
    // before anything is booted, so the first layout already has the right size.
    m_app.emplace(m_options, m_clock).GetEngine().GetWorld().SetDisplay(m_display);
    // As a window does: the game may turn the display to follow the player's rotation setting.
    m_turning = m_app->m_orientationWanted.Connect([this](bool isLandscape) {
        // Swaps width and height only when the orientation differs: 1080x1920 becomes 1920x1080,
        // and a second request for landscape changes nothing.
        if (m_display.GetIsLandscape() != isLandscape)
            SetDisplay({{m_display.m_size.y, m_display.m_size.x}, m_display.m_unsafeEdges});
    });
    return *m_app;
}

void Driver::SetDisplay(const Display& display) {
    m_display = display;
    if (m_app)
        m_app->GetEngine().GetWorld().SetDisplay(display);
}

void Driver::Step() {
    m_clock.Advance(std::chrono::round<TimeSpan>(std::chrono::duration<double>(Engine::FRAME_SECONDS)));
    std::function<void()> draw;
    // Frames are counted only while drawing is on. With 3, the third, sixth and ninth frames are
    // drawn.
    if (m_drawsEvery > 0 && ++m_frame % m_drawsEvery == 0)
        draw = [this] {
            Renderer::DrawFrame();
            m_window.Present();
            m_window.WaitUntilDrawn();
        };
    GetApp().GetEngine().Step(Engine::FRAME_SECONDS, draw);
    m_app->WaitUntilIdle();
    // Comes after the workers are idle, so that their errors fail the frame that caused them.
    FailOnLoggedErrors();
}

void Driver::Wait(float seconds) {
    for (int frame = CountFrames(seconds); frame > 0; --frame)
        Step();
}

void Driver::WaitUntil(const std::function<bool()>& condition, std::string_view complaint, float seconds) {
    // The condition is tested after a step, so even one that already holds costs a frame.
    for (int frame = CountFrames(seconds); frame > 0; --frame) {
        Step();
        if (condition())
            return;
    }
    throw std::runtime_error(fmt::format("{}. {}", complaint, DescribeScreen()));
}

void Driver::FeedPointer(PointerPhase phase, Vec2 position) {
    // The game has to exist before input is fed; otherwise it would only boot inside Step, after
    // the event.
    GetApp();
    Input::FeedPointer({PointerChange::MOUSE, phase, position});
    Step();
}

void Driver::Tap(Vec2 position) {
    FeedPointer(PointerPhase::DOWN, position);
    Wait(TAP_SECONDS);
    FeedPointer(PointerPhase::UP, position);
    // A finger leaves nothing hovered.
    FeedPointer(PointerPhase::MOVE, Vec2(-1));
}

void Driver::MovePointer(Vec2 to, float seconds) {
    const Vec2 from = Input::GetMousePosition();
    const int frames = CountFrames(seconds);
    // Starts at 1 so that the pointer does not repeat its present place, and ends exactly on the
    // target: four frames give a quarter, a half, three quarters and the whole way.
    for (int frame = 1; frame <= frames; ++frame)
        FeedPointer(PointerPhase::MOVE, Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
}

void Driver::Drag(Vec2 from, Vec2 to) {
    FeedPointer(PointerPhase::DOWN, from);
    MovePointer(to, DRAG_SECONDS);
    Wait(REST_SECONDS);
    FeedPointer(PointerPhase::UP, to);
}

void Driver::PressKey(Key key) {
    GetApp();
    for (const bool isDown : {true, false}) {
        Input::FeedKey(key, isDown);
        Step();
    }
}

void Driver::AllowError(std::string text) {
    m_allowedErrors.push_back(std::move(text));
}

void Driver::FailOnLoggedErrors() {
    const std::scoped_lock lock(m_errorsMutex);
    // The list is emptied before anything is thrown, so an error is reported once and does not
    // fail later steps too. An allowed text may stand anywhere in the message.
    for (const std::string& error : std::exchange(m_errors, {})) {
        if (std::ranges::none_of(m_allowedErrors, [&](const auto& text) { return error.find(text) != error.npos; }))
            throw std::runtime_error("the game logged an error: " + error);
    }
}

} // namespace glyph
