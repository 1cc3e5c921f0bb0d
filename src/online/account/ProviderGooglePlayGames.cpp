/*
 * Signs the player in to the platform first, then to the game's account, and loads their cloud
 * save. The two results are kept apart: a failed account sign-in still lets the save load, while a
 * failed platform sign-in or cloud load falls back to the backup save. SignInUser reuses the last
 * run's user where it can and otherwise goes through the base class's SignIn.
 */
#include "core/Log.h"
#include "online/OnlineManager.h"
#include "online/account/Providers.h"

namespace glyph {
namespace {

constexpr std::string_view SUPPORT_ADDRESS = "support@glyphtumble.example";

} // namespace

ProviderGooglePlayGames::ProviderGooglePlayGames(OnlineManager& hub)
    : OnlineProvider(hub), m_cloudSave(std::make_shared<CloudSave>(hub)) {
    m_hub.m_loadTextChanged.Emit("Setting up Online Functionality");
}

bool ProviderGooglePlayGames::GetIsSignedIn() const {
    // All three must hold. The id is empty until OnSigninComplete has run, so a user left from the
    // last run does not make SignIn return early and skip the cloud save.
    return m_hub.m_platform.m_gameServices.GetIsAuthenticated() && !GetUserID().empty() && GetSignedInUser();
}

std::string ProviderGooglePlayGames::GetDisplayName() const {
    return m_hub.m_platform.m_gameServices.GetPlayerName();
}

Task<std::optional<Credential>> ProviderGooglePlayGames::GetCredentials() {
    Log::Info("ProviderGooglePlayGames requesting token");
    Credential credential{std::string(PLAY_GAMES_PROVIDER_ID)};
    credential.m_secret = co_await m_hub.m_platform.m_gameServices.RequestServerSideAccess();
    if (credential.m_secret.empty())
        co_return std::nullopt;
    co_return credential;
}

Task<bool> ProviderGooglePlayGames::SignIn(bool forceSignIn) {
    if (GetIsSignedIn()) {
        Log::Info("ProviderGooglePlayGames.SignIn early outed, already signed in");
        co_return true;
    }
    const SignInStatus platformStatus = co_await m_hub.m_platform.m_gameServices.Authenticate(forceSignIn);
    if (platformStatus != SignInStatus::SUCCESS) {
        Log::Error("PlayGamesPlatform.Authenticate failed with: {}", ToString(platformStatus));
        m_cloudSave->LoadBackupSave();
        co_return false;
    }
    // The saved games are the platform's own, and are loaded even when the game's account cannot be reached.
    const bool hasUser = co_await SignInUser();

    m_hub.m_loadTextChanged.Emit("Signed in!\nLoading Cloud Save");
    // Runs alongside the loading of the save and is awaited after it, so both have finished before
    // SignIn returns, whatever the save's status.
    const RoutineHandle completing = m_hub.StartRoutine(m_hub.m_account.OnSignIn(hasUser));
    const SavedGameStatus status = co_await m_cloudSave->InitializeSave();
    co_await completing;
    Log::Info("Save initialization result is: {}", ToString(status));
    if (status != SavedGameStatus::SUCCESS) {
        m_hub.m_loadTextChanged.Emit(fmt::format("Cloud save failed to load.\nPlease contact us at {}\nError: {}",
                                                 SUPPORT_ADDRESS, ToString(status)));
        // The backup is loaded and false returned even when hasUser is true, so false does not
        // mean that the player is signed out.
        m_cloudSave->LoadBackupSave();
        co_return false;
    }
    co_return hasUser;
}

Task<bool> ProviderGooglePlayGames::SignInUser() {
    try {
        // The user from the last run stands only if the service still knows them.
        if (GetSignedInUser())
            co_await GetAuth().GetToken(false);
    } catch (const AuthError& error) {
        Log::Warning("The last run's user could not be signed in: {}", error.what());
        // Out of reach, the service can confirm nobody, so the attempt ends here. After any other
        // failure the user is looked up again, and if none is left a new credential is used.
        if (error.GetCode() == AuthErrorCode::NETWORK_REQUEST_FAILED)
            co_return false;
    }
    if (const auto user = GetSignedInUser()) {
        OnSigninComplete(*user);
        co_return true;
    }
    try {
        // Names the base class because a plain SignIn would call this class's own override, which
        // leads back here. The base still uses this class's GetCredentials.
        co_return co_await OnlineProvider::SignIn(false);
    } catch (const AuthError& error) {
        Log::Error("Signing in with Play Games failed: {}", error.what());
        co_return false;
    }
}

void ProviderGooglePlayGames::ShowLeaderboard(const std::string& leaderboardID, const std::string& title) {
    if (GetIsSignedIn())
        m_hub.StartRoutine(m_hub.m_platform.m_gameServices.ShowLeaderboard(leaderboardID, title));
}

} // namespace glyph
