#include "server/Request.h"

namespace glyph {

const std::string& Request::GetText(std::string_view key, size_t maxSize) const {
    const std::string& text = m_body[key].AsString();
    Require(text.size() <= maxSize);
    return text;
}

void Request::Lock() {
    m_turn.emplace(m_peer);
    // It waits so long only when the database is stuck, and the request then has no answer to give.
    Require(static_cast<bool>(*m_turn), HttpStatus::INTERNAL_SERVER_ERROR);
    m_transaction.emplace(m_database);
}

int64_t Request::GetSeconds() const {
    return std::chrono::floor<std::chrono::seconds>(m_now.GetUnixTime()).count();
}

Json ReplyWith(Json data) {
    Json reply;
    reply.Set("data", std::move(data));
    return reply;
}

Json ReplyDone() {
    return Json::Object{{"success", true}};
}

} // namespace glyph
