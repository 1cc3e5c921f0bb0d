/*
 * Picks out the four error codes that count as a conflict; any other does not.
 */
#include "platform/Authentication.h"

namespace glyph {

bool AuthError::GetIsConflict() const {
    using enum AuthErrorCode;
    return m_code == ACCOUNT_EXISTS_WITH_DIFFERENT_CREDENTIALS || m_code == EMAIL_ALREADY_IN_USE ||
           m_code == PROVIDER_ALREADY_LINKED || m_code == CREDENTIAL_ALREADY_IN_USE;
}

} // namespace glyph
