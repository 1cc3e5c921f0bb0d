/*
 * Builds the online side in layers: the game's own server if no address is named, then the
 * transport, the platform's services and the hub, each taking what was built before it. Two
 * connections carry events onward, a ready game to the scene loader and a forwarded event to the
 * analytics. While the game runs, Update drives the platform and then the hub, and passes a
 * waiting link to the hub once the boot is over. The hub calls back through the host's overrides
 * to show, close or fail the load screen, and these do nothing until the screen manager exists.
 */
#include "app/OnlineServices.h"

#include "app/BootSequence.h"
#include "core/Log.h"
#include "online/account/CloudSave.h"
#include "progress/PlayerProgress.h"
#include "server/BuiltInServer.h"
#include "ui/framework/LoadScreen.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"

namespace glyph {
namespace {

constexpr std::chrono::seconds SILENCE_PATIENCE{10};
constexpr std::chrono::seconds QUIT_PATIENCE{2};

// Null exactly when an address was named. The constructor relies on this: it reads the named
// address without a check when there is no server here.
std::unique_ptr<BuiltInServer> StartServer(const AppOptions& options, const Clock& clock) {
    if (options.m_serverUrl)
        return nullptr;
    const DataFolder folder(options.m_dataFolder / SERVER_FOLDER);
    try {
        return std::make_unique<BuiltInServer>(folder.GetPath(), clock, options.m_seed);
    } catch (const DamagedDatabase& error) {
        // The player's progress is in the data folder too, and goes up to the new one.
        Log::Warning("Starting a new database. {}", error.what());
        // The match is by prefix, so files whose names merely begin with the database's are put
        // aside with it. Each is copied before it is deleted.
        for (const std::string& name : folder.GetFileNames()) {
            if (name.starts_with(GameServer::DATABASE_FILE)) {
                folder.KeepDamagedCopy(name, folder.ReadBinaryFile(name).value_or(""));
                folder.DeleteFile(name);
            }
        }
        // A second failure is not caught here and leaves through the constructor.
        return std::make_unique<BuiltInServer>(folder.GetPath(), clock, options.m_seed);
    }
}

HttpPatience GetPatience(const AppOptions& options) {
    HttpPatience patience;
    patience.m_silence = options.m_serverSilence.value_or(patience.m_silence);
    return patience;
}

LoadScreen* FindLoadScreen() {
    return ScreenManager::Exists() ? ScreenManager::Instance().LoadScreen<LoadScreen>() : nullptr;
}

} // namespace

// Members are built in the order of the header, which this list depends on: the platform needs the
// server's address and the transport, and the hub needs the platform's services. They are
// destroyed in reverse, so the server goes after everything that talks to it.
OnlineServices::OnlineServices(const AppOptions& options, PlayerProgress& progress)
    : m_server(StartServer(options, progress.m_clock)), m_http(GetPatience(options), options.m_serverAuthorities),
      m_platform({m_server ? m_server->GetUrl() : *options.m_serverUrl, m_server != nullptr, options.m_accountFile,
                  options.m_usesDevices},
                 m_http, progress.m_folder, progress.m_clock),
      m_hub(progress, m_platform.GetServices(), *this),
      m_onGameReady(m_hub.m_games.m_gameReady.Connect(
          [](const GameLoadingData& game) { SceneLoader::Instance().LoadGame(game); })),
      m_onForwardedEvent(
          progress.m_analytics.m_onForwardedEvent.Connect([this](const std::string& name, const Json& parameters) {
              m_platform.GetAnalytics().LogEvent(name, parameters);
          })),
      m_link(options.m_link) {}

// Defined here because the header only declares BuiltInServer, and the unique_ptr needs the whole
// class to delete it.
OnlineServices::~OnlineServices() = default;

Routine OnlineServices::SignIn() {
    const Connection showing =
        m_hub.m_loadTextChanged.Connect([](std::string_view text) { BootSequence::Instance().SetLoadText(text); });
    // However long the server takes: only what it holds of the player says whether this is their first run.
    const Future<bool> signingIn = m_hub.m_account.SignIn(false);
    const bool success = co_await signingIn;
    BootSequence::Instance().OnSocialLoadCallback(success);
}

void OnlineServices::FinishSaving() {
    const CloudSave* save = m_hub.m_account.GetCloudSave();
    if (!save || !m_hub.m_progress.m_save.GetHasFinishedLoadingSave())
        return;
    // The hub is still updated below, and a game that became ready then would otherwise start to
    // load while quitting.
    m_onGameReady = {};
    m_hub.m_progress.WriteEverything();
    const auto deadline = std::chrono::steady_clock::now() + QUIT_PATIENCE;
    // Each pass lets requests finish, has the hub deal with the answers in zero game time, and
    // asks for the save again, as the update may have changed which one there is. The deadline is
    // tested between passes, so a pass that has begun runs to its end.
    while (save && save->GetIsSaving() && std::chrono::steady_clock::now() < deadline) {
        m_http.WaitUntilIdle(QUIT_PATIENCE);
        m_hub.Update(0);
        save = m_hub.m_account.GetCloudSave();
    }
}

void OnlineServices::Update(float realSeconds) {
    m_platform.Update(realSeconds);
    m_hub.Update(realSeconds);
    // The exchange empties the field before the call, so a link is opened once, and one that
    // arrives during the call is kept for the next update.
    if (!m_link.empty() && ScreenManager::Exists() && !BootSequence::Exists())
        m_hub.m_links.OpenLink(std::exchange(m_link, {}));
}

void OnlineServices::OpenLink(std::string link) {
    m_link = std::move(link);
}

void OnlineServices::WaitForServer() {
    m_http.WaitUntilIdle(SILENCE_PATIENCE);
}

void OnlineServices::DisplayLoadScreen() {
    if (LoadScreen* screen = FindLoadScreen()) {
        screen->OnFocus();
        ScreenManager::Instance().SortElements();
    }
}

void OnlineServices::CloseLoadScreen() {
    if (LoadScreen* screen = FindLoadScreen(); screen && screen->GetIsInLoadState())
        screen->SetLoadState(true);
}

void OnlineServices::DisplayLoadError(std::string_view error) {
    if (LoadScreen* screen = FindLoadScreen())
        screen->SetLoadState(false, error);
}

bool OnlineServices::GetIsLoadScreenActive() const {
    const LoadScreen* screen = FindLoadScreen();
    return screen && screen->GetNode().GetIsActiveInHierarchy();
}

std::shared_ptr<GameLoadingData> OnlineServices::GetCachedGameData() const {
    return SceneLoader::Exists() ? SceneLoader::Instance().GetCachedGameData() : nullptr;
}

} // namespace glyph
