/*
 * Signs in with an email address from the save and a password from the keyring. SaveLogin stores
 * the pair, GetHasSignIn tells whether both are there, and GetCredentials joins them for the base
 * class's SignIn. MoveOldPassword brings an earlier password into the keyring, where the other
 * methods look for it.
 */
#include "core/Log.h"
#include "core/Secrets.h"
#include "core/Strings.h"
#include "core/TextFunctions.h"
#include "online/OnlineManager.h"
#include "online/account/Providers.h"
#include "progress/PlayerProgress.h"

namespace glyph {
namespace {

constexpr std::string_view EMAIL_KEY = "email";
// Where older versions kept it.
constexpr std::string_view OLD_PASSWORD_KEY = "password";

} // namespace

std::string ProviderEmail::ObfuscatePassword(std::string_view password) {
    return EncodeBase64(GetSha256(password));
}

void ProviderEmail::MoveOldPassword(OnlineManager& hub) {
    PlayerProgress& progress = hub.m_progress;
    // Without this return, a run with no old password would write an empty one over what the
    // keyring holds.
    if (!progress.m_save.HasKey(OLD_PASSWORD_KEY) && !progress.m_prefs.HasKey(OLD_PASSWORD_KEY))
        return;
    // The save's copy wins over the one in the preferences. It is stored before either is deleted,
    // so an interruption between the steps still leaves a copy.
    hub.m_platform.m_keyring.StorePassword(
        progress.m_save.GetString(OLD_PASSWORD_KEY, progress.m_prefs.GetString(OLD_PASSWORD_KEY)));
    progress.m_prefs.DeleteKey(OLD_PASSWORD_KEY);
    progress.m_prefs.Save();
    progress.m_save.DeleteKey(OLD_PASSWORD_KEY);
    progress.m_save.Save();
}

Task<bool> ProviderEmail::GetHasSignIn(OnlineManager& hub) {
    // A blank address settles the answer without asking the keyring.
    if (GetIsBlank(hub.m_progress.m_save.GetString(EMAIL_KEY)))
        co_return false;
    const Future<std::string> loading = hub.m_platform.m_keyring.LoadPassword();
    const std::string password = co_await loading;
    co_return !GetIsBlank(password);
}

Task<std::optional<Credential>> ProviderEmail::GetCredentials() {
    Credential credential{std::string(EMAIL_PROVIDER_ID), m_hub.m_progress.m_save.GetString(EMAIL_KEY)};
    const Future<std::string> loading = m_hub.m_platform.m_keyring.LoadPassword();
    credential.m_secret = co_await loading;
    co_return credential;
}

void ProviderEmail::ShowLeaderboard(const std::string&, const std::string&) {
    Log::Info("ProviderEmail ShowLeaderboard not implemented");
}

void ProviderEmail::SaveLogin(std::string_view emailAddress, std::string password, bool obfuscatePassword) {
    PlayerProgress& progress = m_hub.m_progress;
    m_hub.m_platform.m_keyring.StorePassword(obfuscatePassword ? ObfuscatePassword(password) : std::move(password));
    // In the preferences too, since the next start asks for it before the save has loaded.
    progress.m_prefs.SetString(EMAIL_KEY, emailAddress);
    progress.m_save.SetString(EMAIL_KEY, emailAddress);
    progress.m_save.Save();
}

bool ProviderEmail::SignOutTask() {
    GetAuth().SignOut();
    return true;
}

std::optional<AuthUser> ProviderEmail::GetSignedInUser() const {
    const auto user = OnlineProvider::GetSignedInUser();
    // The user must also have the saved address, so changing it in the save stops the current user
    // from counting as signed in here. Only the saved side is put in lower case: a saved
    // "Ann@Mail" matches a user with "ann@mail".
    return user && user->m_email == ToLower(m_hub.m_progress.m_save.GetString(EMAIL_KEY)) ? user : std::nullopt;
}

} // namespace glyph
