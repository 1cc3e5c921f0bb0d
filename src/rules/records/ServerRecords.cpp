#include "rules/records/ServerRecords.h"

#include "core/Record.h"
#include "core/Strings.h"

namespace glyph {

std::string GetBucketName(std::string_view bucket, Environment environment) {
    return std::string(bucket) + ToLower(ToString(environment));
}

void InviteLinkResult::Describe(RecordTable<InviteLinkResult>& table) {
    table.Field("result", &InviteLinkResult::m_result)
        .Field("uid", &InviteLinkResult::m_userID)
        .Field("displayName", &InviteLinkResult::m_displayName)
        .Field("matchmadeID", &InviteLinkResult::m_matchmadeID);
}

InviteLinkResult InviteLinkResult::ReadReply(std::string_view reply) {
    InviteLinkResult result;
    TryReadJson(reply, [&](const Json& json) {
        // The dialect would read a missing result as its zero, which is SUCCESS.
        if (const Json& record = json.Find("data") ? json["data"] : json; record.Find("result"))
            result = FromJsonValue<InviteLinkResult>(record);
    });
    return result;
}

} // namespace glyph
