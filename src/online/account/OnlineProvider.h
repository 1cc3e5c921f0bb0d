// One kind of identity. It turns its credential into a user of the sign-in service, and keeps that user's token.
#pragma once

#include "platform/Authentication.h"

namespace glyph {

class OnlineManager;

class OnlineProvider : public std::enable_shared_from_this<OnlineProvider> {
public:
    explicit OnlineProvider(OnlineManager& hub) : m_hub(hub) {}
    virtual ~OnlineProvider() = default;

    virtual std::string_view GetProviderId() const = 0;
    // The kind's own name, as the log gives it.
    virtual std::string_view GetClassName() const = 0;
    // Any but the anonymous one.
    virtual bool GetIsFullProvider() const { return true; }
    virtual bool GetIsSignedIn() const = 0;
    virtual std::string GetDisplayName() const;
    virtual Task<std::optional<Credential>> GetCredentials() = 0;
    virtual void ShowLeaderboard(const std::string& /*leaderboardID*/, const std::string& /*title*/) {}

    // Links the credential to an anonymous user, or else signs in with it. May throw AuthError.
    virtual Task<bool> SignIn(bool forcedSignIn);
    void OnSigninComplete(const AuthUser& user);
    // Removes the provider from the hub, and says whether the sign-in itself was ended.
    bool SignOut();

    // For upkeep: flips whether push messages are registered for as soon as the player has signed in. The game's own
    // flows never call it.
    void ToggleTokenOnInit();

    void IdTokenChanged();
    const IdToken& GetToken() const { return m_token; }
    void DiscardToken() { m_token = {}; }
    const std::string& GetUserID() const { return m_userID; }

protected:
    virtual bool SignOutTask() { return false; }

    Authentication& GetAuth() const;
    // The current user, when it is this provider's.
    virtual std::optional<AuthUser> GetSignedInUser() const;
    void RememberFullSignIn();

    OnlineManager& m_hub;

private:
    bool GetUserIsUsingProvider(const AuthUser& user) const;
    Task<std::optional<AuthUser>> AttemptToLinkAnonymousUser(Credential credential);
    bool GetHasOnlineGames() const;
    Routine ExplainLinkingFailure();
    Routine UpdateDisplayName(AuthUser user);
    Routine FetchToken();

    std::string m_userID;
    IdToken m_token;
    RoutineHandle m_fetchingToken;
};

} // namespace glyph
