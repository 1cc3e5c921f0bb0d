/*
 * Gets a Game Center credential by authenticating the player and then asking for server-side
 * access.
 */
#include "online/OnlineManager.h"
#include "online/account/Providers.h"

namespace glyph {

Task<std::optional<Credential>> ProviderGameCenter::GetCredentials() {
    GameServices& services = m_hub.m_platform.m_gameServices;
    // When a social load was already attempted, authentication is not repeated and access is
    // requested at once; an empty reply then gives no credential.
    if (!m_hub.m_social.TakeAttemptedSocialLoad()) {
        const SignInStatus status = co_await services.Authenticate(true);
        if (status != SignInStatus::SUCCESS) {
            m_hub.ErrorLog("GameCenter sign-in failure: " + ToString(status));
            co_return std::nullopt;
        }
    }
    Credential credential{std::string(GAME_CENTER_PROVIDER_ID)};
    credential.m_secret = co_await services.RequestServerSideAccess();
    if (credential.m_secret.empty())
        co_return std::nullopt;
    co_return credential;
}

} // namespace glyph
