/*
 * Signs the player in without a credential of their own, and gives them a display name kept in the
 * save when the service has none. Signing in ends by trying to link the Play Games identity to the
 * new user, if that provider is registered and yields a credential.
 */
#include "core/TextFunctions.h"
#include "online/OnlineManager.h"
#include "online/account/Providers.h"
#include "progress/PlayerProgress.h"
#include "progress/save/SaveKeys.h"

namespace glyph {
namespace {

constexpr std::string_view OVERRIDE_DISPLAY_NAME_KEY = "OverrideDisplayName";

} // namespace

std::string ProviderAnonymous::GetDisplayName() const {
    const std::string name = OnlineProvider::GetDisplayName();
    return GetIsBlank(name) ? m_hub.m_progress.m_save.GetString(OVERRIDE_DISPLAY_NAME_KEY) : name;
}

void ProviderAnonymous::SetOverrideDisplayName(std::string_view displayName) {
    m_hub.m_progress.m_save.SetString(OVERRIDE_DISPLAY_NAME_KEY, displayName);
    m_hub.m_progress.m_save.Save();
    m_hub.m_account.UpdateIdentity();
}

Task<bool> ProviderAnonymous::SignIn(bool) {
    const AuthUser user = co_await GetAuth().SignInAnonymously();
    OnSigninComplete(user);
    // Must read the flag before RememberFullSignIn sets it to 1 below. Once it is set, later
    // sign-ins do not generate a name, even if the name is empty.
    if (m_hub.m_progress.m_prefs.GetInt(FULL_PROVIDER_SIGNED_IN) == 0 && GetDisplayName().empty())
        m_hub.m_actions.GenerateDisplayName();
    RememberFullSignIn();

    if (const auto preferred = m_hub.m_account.GetProvider<ProviderGooglePlayGames>()) {
        const std::optional<Credential> credential = co_await preferred->GetCredentials();
        if (credential)
            co_await GetAuth().LinkWithCredential(*credential);
    }
    co_return true;
}

bool ProviderAnonymous::SignOutTask() {
    GetAuth().SignOut();
    return true;
}

} // namespace glyph
