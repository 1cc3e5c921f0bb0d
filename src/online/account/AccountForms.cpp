// Making an e-mail login, and logging in with one. Either way the platform's player stays the main provider, so the
// save goes on being kept in the cloud.
#include "online/OnlineManager.h"
#include "online/account/Providers.h"
#include "progress/PlayerProgress.h"
#include "progress/feed/GamesListCache.h"

namespace glyph {

void Account::CreateAccount(std::string displayName, std::string email, std::string password, OnWebRequest callback) {
    Credential credential{std::string(EMAIL_PROVIDER_ID), std::move(email), std::move(password)};
    m_hub.StartRoutine(RunForm(CreateAccountRoutine(std::move(displayName), credential), std::move(callback)));
}

void Account::LogIn(std::string email, std::string password, OnWebRequest callback) {
    Credential credential{std::string(EMAIL_PROVIDER_ID), std::move(email), std::move(password)};
    m_hub.StartRoutine(RunForm(LogInRoutine(credential), std::move(callback)));
}

Routine Account::RunForm(Routine work, OnWebRequest callback) {
    m_hub.m_requests.OpenOverlay();
    co_await NextFrame();
    // The result is not needed. AcquireToken can return as soon as there is a token, so the loop
    // below waits for the sign-in itself to end before the form changes the user.
    co_await AcquireToken();
    while (GetIsBusy())
        co_await NextFrame();

    std::optional<std::string> error;
    try {
        co_await work;
    } catch (const AuthError& failure) {
        error = failure.what();
    }
    co_await m_hub.m_requests.CloseOverlay(error);
    if (!error) {
        m_hub.m_actions.GetGameInfo();
        m_hub.RefreshGamesList();
    }
    if (callback)
        callback(!error, error.value_or(""));
}

Routine Account::CreateAccountRoutine(std::string displayName, Credential credential) {
    Authentication& auth = m_hub.m_platform.m_auth;
    // A refusal leaves by AuthError, so KeepLogin stores only a login that the server has
    // accepted.
    co_await auth.LinkWithCredential(credential);
    KeepLogin(credential);
    co_await auth.UpdateDisplayName(displayName);
}

Routine Account::LogInRoutine(Credential credential) {
    Authentication& auth = m_hub.m_platform.m_auth;
    const auto playGames = CreateProvider<ProviderGooglePlayGames>();
    // The credential and the id are both read before the sign-in below replaces the current user:
    // the one to bind the platform to the new user, the other to tell whether the player has
    // changed.
    const std::optional<Credential> installation = co_await playGames->GetCredentials();
    const std::string before = GetUserID();

    const AuthUser user = co_await auth.SignInWithCredential(credential);
    KeepLogin(credential);
    if (user.m_userID == before)
        co_return;

    // These were the other user's.
    playGames->GetCloudSave().Close();
    GamesListCache(m_hub.m_progress.m_prefs).Clear();

    // Main for the time being, so that the new player's id holds even when there is no platform
    // credential to bind.
    SetMainProvider(GetProvider<ProviderEmail>());
    if (!installation)
        co_return;
    const AuthUser bound = co_await auth.BindCredential(*installation);
    playGames->OnSigninComplete(bound);
    // Must come after OnSigninComplete and before InitializeSave, which asks the account for the
    // user id when it looks for the player's file.
    SetMainProvider(playGames);
    co_await playGames->GetCloudSave().InitializeSave();
}

void Account::KeepLogin(const Credential& credential) {
    const auto provider = CreateProvider<ProviderEmail>();
    provider->SaveLogin(credential.m_email, credential.m_secret, false);
    // Needs a current user, which both callers have from the credential call they have just
    // awaited.
    provider->OnSigninComplete(*m_hub.m_platform.m_auth.GetCurrentUser());
    if (GetIsAnonymous())
        SetMainProvider(provider);
}

} // namespace glyph
