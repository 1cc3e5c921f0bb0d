#include "app/OnlineServices.h"

#include "progress/PlayerProgress.h"
#include "ui/framework/LoadScreen.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"

namespace glyph {
namespace {

constexpr std::chrono::seconds SILENCE_PATIENCE{10};

LoadScreen* FindLoadScreen() {
    return ScreenManager::Exists() ? ScreenManager::Instance().LoadScreen<LoadScreen>() : nullptr;
}

} // namespace

OnlineServices::OnlineServices(const AppOptions& options, PlayerProgress& progress)
    : m_platform({options.m_serverUrl.value_or(""), !options.m_serverUrl, {}, options.m_usesDevices}, m_http,
                 progress.m_folder, progress.m_clock),
      m_hub(progress, m_platform.GetServices(), *this),
      m_onGameReady(m_hub.m_games.m_gameReady.Connect(
          [](const GameLoadingData& game) { SceneLoader::Instance().LoadGame(game); })) {}

void OnlineServices::Update(float realSeconds) {
    m_platform.Update(realSeconds);
    m_hub.Update(realSeconds);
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
