#include "platform/Authentication.h"

#include "core/Record.h"

namespace glyph {

bool AuthError::GetIsConflict() const {
    using enum AuthErrorCode;
    return m_code == ACCOUNT_EXISTS_WITH_DIFFERENT_CREDENTIALS || m_code == EMAIL_ALREADY_IN_USE ||
           m_code == PROVIDER_ALREADY_LINKED || m_code == CREDENTIAL_ALREADY_IN_USE;
}

void AuthUser::Describe(RecordTable<AuthUser>& table) {
    table.Field("uid", &AuthUser::m_userID)
        .Field("displayName", &AuthUser::m_displayName)
        .Field("email", &AuthUser::m_email)
        .Field("providers", &AuthUser::m_providerIDs);
}

bool AuthUser::GetHasProvider(std::string_view providerID) const {
    return std::ranges::count(m_providerIDs, providerID) > 0;
}

} // namespace glyph
