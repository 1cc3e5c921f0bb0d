#include "server/Request.h"

namespace glyph {

const std::string& Request::GetText(std::string_view key, size_t maxSize) const {
    const std::string& text = m_body[key].AsString();
    Require(text.size() <= maxSize);
    return text;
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
