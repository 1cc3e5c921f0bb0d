// Signing in to our own server. The user and their session are kept in a file of the data folder that only its owner
// can read. The other services of that server are called through here, since they need its token.
#pragma once

#include "core/Clock.h"
#include "core/DataFolder.h"
#include "platform/Authentication.h"
#include "platform/Http.h"

namespace glyph {

class ServerAuthentication final : public Authentication {
public:
    // A session that was stored under another scope is not taken up: it belongs to another server or account.
    ServerAuthentication(HttpTransport& http, std::string serverUrl, const DataFolder& folder, const Clock& clock,
                         std::string scope);

    const std::optional<AuthUser>& GetCurrentUser() const override { return m_user; }
    Task<AuthUser> SignInAnonymously() override;
    Task<AuthUser> SignInWithCredential(Credential credential) override;
    Task<AuthUser> LinkWithCredential(Credential credential) override;
    Task<AuthUser> BindCredential(Credential credential) override;
    Task<AuthUser> UpdateDisplayName(std::string displayName) override;
    void SignOut() override;
    Task<IdToken> GetToken(bool forceRefresh) override;

    // Both give the reply, and throw AuthError for any failure. The second adds the current user's id and token.
    Task<Json> Call(std::string_view action, Json body);
    Task<Json> CallAsUser(std::string_view action, Json body);

private:
    Task<AuthUser> ChangeUser(std::string_view action, Json body);
    AuthUser TakeReply(const Json& reply);
    // Signs out here only.
    void Forget();
    void StoreSession();

    HttpTransport& m_http;
    const std::string m_serverUrl;
    const DataFolder& m_folder;
    const Clock& m_clock;
    const std::string m_scope;

    std::optional<AuthUser> m_user;
    std::string m_refreshToken;
    IdToken m_token;
    bool m_isRefreshing = false;
    std::string m_storedSession;
};

} // namespace glyph
