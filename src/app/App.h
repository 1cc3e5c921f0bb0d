// One run of the game: its data folder, its services and its world. The game's main and the driver both make one, and
// differ only in who steps the frames.
#pragma once

#include "app/AppOptions.h"
#include "app/FolderLock.h"
#include "core/LogHistory.h"
#include "core/MainThreadQueue.h"
#include "core/RandomSource.h"
#include "core/Service.h"
#include "engine/Engine.h"
#include "platform/desktop/DesktopSharing.h"
#include "platform/desktop/LinkInbox.h"
#include "platform/desktop/RumbleHaptics.h"
#include "platform/video/VideoGallery.h"
#include "progress/PlayerProgress.h"

namespace glyph {

class OnlineServices;

class App {
public:
    // Throws std::runtime_error, with one line for the player. A window, if there is to be one, must outlive it.
    App(AppOptions options, const Clock& clock);
    // Tells the world that the game is quitting, so that all is saved.
    ~App();

    void Boot();
    // For virtual clocks: blocks until the workers and the server have done all that they were asked.
    void WaitUntilIdle();

    Engine& GetEngine() { return *m_engine; }
    const Clock& GetClock() const { return m_clock; }

    // The player's rotation setting asks for landscape, or for portrait.
    Signal<bool> m_orientationWanted;

private:
    template <class... Args, class Listener>
    void Listen(Signal<Args...>& signal, Listener listener) {
        m_connections.push_back(signal.Connect(std::move(listener)));
    }

    void UpdateServices(float realSeconds);
    Routine SignIn();
    void ApplyRotation();
    AnalyticsContext GetAnalyticsContext() const;

    const AppOptions m_options;
    const Clock& m_clock;
    FolderLock m_lock;
    // Taken once the folder is ours, so that no other copy's links are heard.
    LinkInbox m_links{m_options.m_dataFolder};
    LogHistory m_logHistory;
    Service<LogHistory> m_logHistoryService{m_logHistory};
    RandomSource m_random;
    PlayerProgress m_progress;
    std::unique_ptr<OnlineServices> m_online;
    // Errors are logged on any thread, and become analytics events on this one.
    MainThreadQueue m_errorReports;
    LogListener m_errorListener;
    RumbleHaptics m_haptics;
    DesktopSharing m_sharing{m_options.m_dataFolder / "Shared",
                             DesktopSharing::Desktop::GetReal(m_options.m_usesDevices)};
    Service<Sharing> m_sharingService{m_sharing};
    VideoGallery m_gallery{m_options.m_usesDevices ? VideoGallery::GetUsersVideosFolder()
                                                   : m_options.m_dataFolder / "Videos"};
    Service<VideoGallery> m_galleryService{m_gallery};
    // Ended before the services that its components use.
    std::optional<Engine> m_engine;
    std::vector<Connection> m_connections;
};

} // namespace glyph
