// What a phone's platform would offer, from our own server.
#pragma once

#include "platform/GameServices.h"
#include "platform/Notifications.h"
#include "platform/RemoteConfig.h"
#include "platform/SavedGames.h"
#include "platform/desktop/ServerAuthentication.h"

namespace glyph {

// The player is whoever holds the account secret, and goes by their user's name.
class ServerGameServices final : public GameServices {
public:
    ServerGameServices(ServerAuthentication& auth, std::string accountSecret)
        : m_auth(auth), m_accountSecret(std::move(accountSecret)) {}

    Task<SignInStatus> Authenticate(bool isInteractive) override;
    bool GetIsAuthenticated() const override { return m_isAuthenticated; }
    std::string GetPlayerName() const override;
    Task<std::string> RequestServerSideAccess() override;
    Task<bool> ReportScore(std::string leaderboardID, int64_t score, Json game) override;
    Routine ShowLeaderboard(std::string leaderboardID, std::string title) override;

private:
    ServerAuthentication& m_auth;
    const std::string m_accountSecret;
    bool m_isAuthenticated = false;
};

class ServerSavedGames final : public SavedGames {
public:
    explicit ServerSavedGames(ServerAuthentication& auth) : m_auth(auth) {}

    Task<std::vector<SavedGame>> FetchAll() override;
    Task<Opened> Open(std::string fileName) override;
    Task<std::string> Read(SavedGame save) override;
    Task<SavedGame> Commit(SavedGame save, std::string data, std::optional<SavedGame> merged) override;

private:
    // Gives the reply's "data".
    template <class T>
    Task<T> Call(std::string_view action, Json body);

    ServerAuthentication& m_auth;
};

class ServerRemoteConfig final : public RemoteConfig {
public:
    // The scope is as for ServerAuthentication.
    ServerRemoteConfig(ServerAuthentication& auth, const DataFolder& folder, const Clock& clock, std::string scope)
        : m_auth(auth), m_folder(folder), m_clock(clock), m_scope(std::move(scope)) {}

    Task<Values> Fetch(TimeSpan cacheExpiration) override;

private:
    ServerAuthentication& m_auth;
    const DataFolder& m_folder;
    const Clock& m_clock;
    const std::string m_scope;
};

// Asks the server every so often for the messages that wait for this installation.
class PolledPush final : public PushMessaging {
public:
    static constexpr float POLL_SECONDS = 10;

    // The installation is named by a secret of its own.
    PolledPush(ServerAuthentication& auth, Scheduler& scheduler, std::string installation)
        : m_auth(auth), m_scheduler(scheduler), m_installation(std::move(installation)) {}

    Task<bool> RequestPermission() override;
    Task<std::string> GetToken() override { co_return MakeToken(); }

private:
    std::string MakeToken() const;
    Routine Poll();

    ServerAuthentication& m_auth;
    Scheduler& m_scheduler;
    const std::string m_installation;
    RoutineHandle m_polling;
};

} // namespace glyph
