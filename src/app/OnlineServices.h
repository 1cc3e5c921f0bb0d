// The game's online side put together: the server (its own, unless another is named), the desktop's services, and the
// hub, with the load screen and the loader behind it.
#pragma once

#include "app/AppOptions.h"
#include "online/OnlineManager.h"
#include "platform/desktop/CurlTransport.h"
#include "platform/desktop/DesktopPlatform.h"

namespace glyph {

class BuiltInServer;

// Where in the data folder the game's own server keeps its database.
constexpr std::string_view SERVER_FOLDER = "Server";

class OnlineServices final : OnlineHost {
public:
    // Throws std::runtime_error, with one line for the player.
    OnlineServices(const AppOptions& options, PlayerProgress& progress);
    ~OnlineServices() override;

    // For the boot, which it tells how the sign-in went once it has ended and the save has loaded.
    Routine SignIn();
    // For quitting: writes the save, and gives the cloud a moment to take it.
    void FinishSaving();

    void Update(float realSeconds);
    // An invitation or a game, opened once the menu is up. A newer one takes the place of one that is waiting.
    void OpenLink(std::string link);
    // For virtual clocks: blocks until the server has answered all that it was asked, unless it is silent.
    void WaitForServer();

private:
    void DisplayLoadScreen() override;
    void CloseLoadScreen() override;
    void DisplayLoadError(std::string_view error) override;
    bool GetIsLoadScreenActive() const override;
    std::shared_ptr<GameLoadingData> GetCachedGameData() const override;

    // Null when another was named. It outlives the requests that are sent to it.
    std::unique_ptr<BuiltInServer> m_server;
    CurlTransport m_http;
    DesktopPlatform m_platform;
    OnlineManager m_hub;
    Connection m_onGameReady;
    Connection m_onForwardedEvent;
    // From the command line or the desktop, until the menu is there to open it.
    std::string m_link;
};

} // namespace glyph
