// The four kinds of identity.
#pragma once

#include "online/account/CloudSave.h"
#include "online/account/OnlineProvider.h"

namespace glyph {

// An account for a player who has no other. A real identity is linked to it later, so that its games stay theirs.
class ProviderAnonymous final : public OnlineProvider {
public:
    using OnlineProvider::OnlineProvider;

    std::string_view GetProviderId() const override { return ANONYMOUS_PROVIDER_ID; }
    std::string_view GetClassName() const override { return "ProviderAnonymous"; }
    bool GetIsFullProvider() const override { return false; }
    bool GetIsSignedIn() const override { return GetAuth().GetCurrentUser().has_value(); }
    std::string GetDisplayName() const override;
    Task<std::optional<Credential>> GetCredentials() override { co_return std::nullopt; }
    Task<bool> SignIn(bool forcedSignIn) override;

    void SetOverrideDisplayName(std::string_view displayName);

private:
    bool SignOutTask() override;
};

// Signs in with the stored login, whose password is in the keyring and nowhere else.
class ProviderEmail final : public OnlineProvider {
public:
    using OnlineProvider::OnlineProvider;

    // The Base64 text of its SHA-256 digest.
    static std::string ObfuscatePassword(std::string_view password);
    static Task<bool> GetHasSignIn(OnlineManager& hub);
    // Takes a password that an older version stored out of the save and the preferences, and into the keyring.
    static void MoveOldPassword(OnlineManager& hub);

    std::string_view GetProviderId() const override { return EMAIL_PROVIDER_ID; }
    std::string_view GetClassName() const override { return "ProviderEmail"; }
    bool GetIsSignedIn() const override { return !GetUserID().empty() && GetSignedInUser(); }
    Task<std::optional<Credential>> GetCredentials() override;
    void ShowLeaderboard(const std::string& leaderboardID, const std::string& title) override;

    void SaveLogin(std::string_view emailAddress, std::string password, bool obfuscatePassword);

private:
    bool SignOutTask() override;
    std::optional<AuthUser> GetSignedInUser() const override;
};

// The platform's player, who brings the cloud save and the leaderboards. It is always registered.
class ProviderGooglePlayGames final : public OnlineProvider {
public:
    explicit ProviderGooglePlayGames(OnlineManager& hub);

    std::string_view GetProviderId() const override { return PLAY_GAMES_PROVIDER_ID; }
    std::string_view GetClassName() const override { return "ProviderGooglePlayGames"; }
    bool GetIsSignedIn() const override;
    std::string GetDisplayName() const override;
    Task<std::optional<Credential>> GetCredentials() override;
    // False too when the player is signed in and their cloud save could not be loaded.
    Task<bool> SignIn(bool forceSignIn) override;
    void ShowLeaderboard(const std::string& leaderboardID, const std::string& title) override;

    CloudSave& GetCloudSave() const { return *m_cloudSave; }

private:
    Task<bool> SignInUser();

    std::shared_ptr<CloudSave> m_cloudSave;
};

// For a build on a platform that has it. Nothing registers it here.
class ProviderGameCenter final : public OnlineProvider {
public:
    using OnlineProvider::OnlineProvider;

    std::string_view GetProviderId() const override { return GAME_CENTER_PROVIDER_ID; }
    std::string_view GetClassName() const override { return "ProviderGameCenter"; }
    bool GetIsSignedIn() const override { return false; }
    std::string GetDisplayName() const override { return {}; }
    Task<std::optional<Credential>> GetCredentials() override;
};

} // namespace glyph
