// The outside services that the online hub is given. They all outlive it.
#pragma once

#include "platform/AppStore.h"
#include "platform/Authentication.h"
#include "platform/GameServices.h"
#include "platform/Http.h"
#include "platform/Keyring.h"
#include "platform/Notifications.h"
#include "platform/RemoteConfig.h"
#include "platform/SavedGames.h"

namespace glyph {

struct OnlinePlatform {
    // The game server's address, ending in a slash.
    std::string m_serverUrl;
    // The server runs inside this game, so no other player can reach it.
    bool m_isServerBuiltIn = false;

    HttpTransport& m_http;
    Authentication& m_auth;
    GameServices& m_gameServices;
    SavedGames& m_savedGames;
    RemoteConfig& m_remoteConfig;
    PushMessaging& m_push;
    NotificationScheduler& m_scheduler;
    Keyring& m_keyring;
    AppStore& m_store;
};

} // namespace glyph
