/*
 * Builds the services of one run around a data folder that it has locked, ties them to the
 * engine's world by signals, and takes them down in a set order. Boot hands the sign-in routine to
 * the boot sequence and directs loaded game scenes to GameSession. The engine's frame signal
 * drives UpdateServices, which feeds sound, links and online work and, once the save is loaded,
 * analytics.
 */
#include "app/App.h"

#include "app/BootSequence.h"
#include "app/GameSession.h"
#include "app/LoadManager.h"
#include "app/OnlineServices.h"
#include "board/HapticFeedbackManager.h"
#include "board/books/BookManager.h"
#include "board/sound/SfxManager.h"
#include "core/Log.h"
#include "core/Workers.h"
#include "engine/scene/Time.h"
#include "engine/script/ScriptMachine.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/framework/ScreenFit.h"
#include "ui/framework/ScreenManager.h"

namespace glyph {

// Members are made in the order App.h declares them, so the folder is locked before the link inbox
// and the progress use it. The clock is kept by reference and must outlive the App.
App::App(AppOptions options, const Clock& clock)
    : m_options(std::move(options)), m_clock(clock), m_lock(m_options.m_dataFolder),
      m_random(m_options.m_seed ? RandomSource(*m_options.m_seed) : RandomSource()),
      m_progress(m_options.m_dataFolder, m_clock, m_random),
      m_online(std::make_unique<OnlineServices>(m_options, m_progress)),
      m_errorListener([this](LogLevel level, std::string_view message) {
          // The text is copied because the view need not outlive the call. The event is sent only
          // when UpdateServices drains the queue.
          if (level == LogLevel::ERROR)
              m_errorReports.Post([this, text = std::string(message)] { m_progress.m_analytics.SendErrorEvent(text); });
      }),
      m_engine(std::in_place) {
    World& world = m_engine->GetWorld();
    world.SetDisplay({m_options.m_size});
    m_progress.m_analytics.m_getContext = [this] { return GetAnalyticsContext(); };
    Listen(m_engine->m_frameBegan, [this](float seconds) { UpdateServices(seconds); });
    Listen(world.m_focusChanged, [this](bool hasFocus) {
        m_progress.OnFocusChanged(hasFocus);
        // The setting may have been changed, or the display turned against it, while the game was away.
        if (hasFocus)
            ApplyRotation();
    });
    Listen(world.m_pauseChanged, [this](bool isPaused) {
        if (isPaused)
            Log::Info("Application paused");
        else
            Log::Info("Application resumed");
        SfxManager::Instance().GetAudio().SetIsSuspended(isPaused);
        // The queued save is written on resuming as well as on pausing.
        m_progress.m_save.SaveQueued();
    });

    SfxManager::Instance().Start(m_progress.m_prefs, m_random);
    if (m_options.m_usesDevices) {
        SfxManager::Instance().GetAudio().OpenDevice();
        HapticFeedbackManager::Instance().Start(m_haptics, m_progress.m_prefs);
    }
}

// The world hears of the quit while the services still stand. The engine then goes before them,
// since its components use them, and the preferences are written last, after haptics and sound
// have stopped.
App::~App() {
    m_engine->GetWorld().NotifyQuit();
    Log::Guard("Sending the save", [this] { m_online->FinishSaving(); });
    m_engine.reset();
    // The context is read from the world, which is gone with the engine.
    m_progress.m_analytics.m_getContext = nullptr;
    Workers::WaitUntilIdle();
    HapticFeedbackManager::Instance().Stop();
    SfxManager::DestroyInstance();
    m_progress.m_prefs.Save();
}

void App::Boot() {
    ScriptMachine::GetGlobals().Clear();
    Node& persistent = m_engine->GetWorld().GetPersistentScene();
    Listen(persistent.AddChild("LoadManager").AddComponent<LoadManager>().m_gameSceneLoaded, GameSession::Start);
    Instantiate<BootSequence>("Boot", persistent).Run(SignIn());
    ApplyRotation();
}

void App::WaitUntilIdle() {
    Workers::WaitUntilIdle();
    m_online->WaitForServer();
}

void App::UpdateServices(float realSeconds) {
    SfxManager::Instance().Update(realSeconds);
    for (std::string& link : m_links.Receive())
        m_online->OpenLink(std::move(link));
    m_online->Update(realSeconds);
    // Errors logged during the boot wait in the queue until the save has loaded.
    if (m_progress.m_save.GetHasFinishedLoadingSave()) {
        m_errorReports.Drain();
        // Analytics waits on the game's own time, which stops while it is paused.
        m_progress.Update(realSeconds * Time::GetScale());
    }
}

// Begins once the screens exist.
Routine App::SignIn() {
    Listen(ScreenFit::Instance().m_rotationChanged, [this] { ApplyRotation(); });
    // The pile is squeezed to the view, so it is laid out again once the view has its new size.
    Listen(ScreenFit::Instance().m_settled, [] {
        if (BookManager::Exists())
            BookManager::Instance().UpdatePositions();
    });
    co_await m_online->SignIn();
}

// Automatic rotation emits nothing; either landscape emits true, and the remaining settings false.
void App::ApplyRotation() {
    using enum ScreenOrientation;
    if (const auto orientation = ScreenFit::GetDeviceAutoRotate(m_progress.m_prefs); orientation != AUTO_ROTATION)
        m_orientationWanted.Emit(orientation == LANDSCAPE_LEFT || orientation == LANDSCAPE_RIGHT);
}

AnalyticsContext App::GetAnalyticsContext() const {
    AnalyticsContext context{.m_userID = m_progress.m_profile.GetUserID(),
                             .m_locationName = World::Get().GetActiveScene().GetName(),
                             .m_isPortrait = ScreenFit::GetIsPortrait(),
                             .m_splitTest = OnlineManager::Instance().m_settings.GetSplit()};
    // Until the boot has made the screens, the scene's name is all that tells the place.
    if (!ScreenManager::Exists())
        return context;
    // In a game the location stays the scene's name and the mode is added. In the menu the active
    // screen's name takes its place, if there is one.
    if (const SceneLoader& loader = SceneLoader::Instance(); !loader.GetIsInMenuScene())
        context.m_gameMode = loader.GetCachedGameData()->m_gameMode;
    else if (const UIScreen* screen = ScreenManager::Instance().GetActiveScreen())
        context.m_locationName = screen->GetNode().GetName();
    return context;
}

} // namespace glyph
