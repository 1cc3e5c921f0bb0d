/*
 * Lists the names under which a user's fields are described, and answers questions about server
 * ids and a user's providers.
 */
#include "core/ServiceProtocol.h"

#include "core/Record.h"

#include <algorithm>

namespace glyph {

void AuthUser::Describe(RecordTable<AuthUser>& table) {
    table.Field("uid", &AuthUser::m_userID)
        .Field("displayName", &AuthUser::m_displayName)
        .Field("email", &AuthUser::m_email)
        .Field("providers", &AuthUser::m_providerIDs);
}

bool GetIsServerID(std::string_view id) {
    // An empty id has no wrong character, so the length check is what refuses it.
    return id.size() == SERVER_ID_LENGTH && id.find_first_not_of("0123456789abcdef") == id.npos;
}

bool AuthUser::GetHasProvider(std::string_view providerID) const {
    return std::ranges::count(m_providerIDs, providerID) > 0;
}

} // namespace glyph
