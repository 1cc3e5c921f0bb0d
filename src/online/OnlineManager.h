// The online hub: the game's one road to its server and to the platform's services, in parts by what they do. Screens
// reach it as OnlineManager::Instance().m_actions and the like. Main thread only, and so is every callback; a callback
// that can outlive its screen holds a Handle.
#pragma once

#include "core/MainThreadQueue.h"
#include "online/OnlineHost.h"
#include "online/RemoteSettings.h"
#include "online/SocialManager.h"
#include "online/account/Account.h"
#include "online/games/DeepLinks.h"
#include "online/games/Friends.h"
#include "online/games/GameDownloads.h"
#include "online/games/TurnUploads.h"
#include "online/notifications/NotificationCentre.h"
#include "online/requests/ServerActions.h"
#include "platform/OnlinePlatform.h"

#include <mutex>

namespace glyph {

class PlayerProgress;

class OnlineManager {
public:
    OnlineManager(PlayerProgress& progress, OnlinePlatform platform, OnlineHost& host);
    // Requests in flight are abandoned, and call nobody back.
    ~OnlineManager();
    OnlineManager(const OnlineManager&) = delete;
    OnlineManager& operator=(const OnlineManager&) = delete;

    // The one made last. Throws std::logic_error when there is none.
    static OnlineManager& Instance();
    static bool GetExists();
    // The split-test bits of the one made last. With none, as before sign-in or in a test of one screen, the player
    // is in no split.
    static int GetSplit();
    static bool GetIsInSplit(SplitTest split) { return GetExists() && Instance().m_settings.GetIsInSplit(split); }

    // Once a frame.
    void Update(float realSeconds);
    RoutineHandle StartRoutine(Routine routine) { return m_scheduler.Start(std::move(routine)); }
    // From any thread. It runs in the next Update; an empty one is ignored.
    void AddCallbackOnMainThread(std::function<void()> callback);

    bool GetIsServerBuiltIn() const { return m_platform.m_isServerBuiltIn; }
    void DisplayLoadError(std::string_view error) { m_host.DisplayLoadError(error); }

    // These write to the log, and from any thread to the text of the feed's debug panel, which takes them in at the
    // next Update and keeps only the latest lines.
    void DebugLog(std::string_view message);
    void ErrorLog(std::string_view message);
    const std::string& GetDebugText() const { return m_debugText; }

    // Forgets the hash of the cached games list, and emits m_gamesListChanged.
    void RefreshGamesList();
    void MarkFeedDirty();
    // The games list should be fetched again.
    Signal<> m_gamesListChanged;
    // One game's row is out of date.
    Signal<const GameMetaData&> m_gameUpdated;
    // How signing in is getting on, for the boot screen.
    Signal<std::string_view> m_loadTextChanged;

    PlayerProgress& m_progress;
    const OnlinePlatform m_platform;
    OnlineHost& m_host;

    RemoteSettings m_settings{*this};
    Account m_account{*this};
    RequestPipeline m_requests{*this};
    ServerActions m_actions{*this};
    Friends m_friends{*this};
    GameDownloads m_games{*this};
    TurnUploads m_turns{*this};
    DeepLinks m_links{*this};
    NotificationCentre m_notifications{*this};
    SocialManager m_social{*this};

private:
    void AppendDebugText(std::string_view line);
    void TakeDebugText();

    std::mutex m_textLock;
    // The panel's first line says whose log it is.
    std::string m_textToAdd = "FirebaseText\n";
    std::string m_debugText;
    MainThreadQueue m_callbacks;
    // Last, so that the routines end before the parts that they use.
    Scheduler m_scheduler;
};

} // namespace glyph
