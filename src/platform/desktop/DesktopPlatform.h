// Every online service in its desktop form, for one data folder and one server.
#pragma once

#include "platform/OnlinePlatform.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/ServerAnalytics.h"
#include "platform/desktop/ServerServices.h"

namespace glyph {

struct DesktopOptions {
    std::string m_serverUrl;
    // A built-in server is the same one from run to run, though its port is not.
    bool m_isServerBuiltIn = false;
    // The file of the account secret, made if it is missing. Empty for one in the data folder.
    std::filesystem::path m_accountFile;
    // Whether to use the desktop's keyring and notifications. A scripted run does not.
    bool m_usesDesktop = false;
};

class DesktopPlatform {
public:
    // Throws std::runtime_error, with a line for the player, when the account file cannot be read or made.
    DesktopPlatform(const DesktopOptions& options, HttpTransport& http, const DataFolder& folder, const Clock& clock);

    OnlinePlatform GetServices();
    // The game's own layer, not the hub, tells it what happens.
    AnalyticsService& GetAnalytics() { return m_analytics; }
    // Once a frame.
    void Update(float realSeconds);

private:
    const DesktopOptions m_options;
    HttpTransport& m_http;
    const std::string m_accountSecret;
    // Names this pairing of server and account, and gives neither away.
    const std::string m_scope;

    ServerAuthentication m_auth;
    ServerGameServices m_gameServices;
    ServerSavedGames m_savedGames;
    ServerRemoteConfig m_remoteConfig;
    PolledPush m_push;
    DesktopNotifications m_notifications;
    DesktopKeyring m_keyring;
    NoAppStore m_store;
    Scheduler m_scheduler;
    ServerAnalytics m_analytics{m_auth, m_scheduler};
};

} // namespace glyph
