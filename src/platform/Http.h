// Sending one request over HTTP without waiting for it.
#pragma once

#include "core/Future.h"
#include "core/Json.h"

namespace glyph {

struct HttpRequest {
    // The document's compact text, gzipped.
    static HttpRequest Post(std::string url, const Json& document);

    std::string m_url;
    // None makes it a GET.
    std::optional<std::string> m_body;
    // Each "Name: value".
    std::vector<std::string> m_headers;
};

struct HttpResponse {
    static constexpr int BAD_REQUEST = 400;
    static constexpr int UNAUTHORIZED = 401;
    static constexpr int NOT_FOUND = 404;
    static constexpr int CONFLICT = 409;
    static constexpr int PAYLOAD_TOO_LARGE = 413;
    static constexpr int INSUFFICIENT_STORAGE = 507;

    bool GetIsSuccess() const { return m_status >= 200 && m_status < 300; }

    // 0 when no answer came.
    int m_status = 0;
    // The body of a success. Otherwise the status line, "HTTP/1.1 404 Not Found", or what went wrong.
    std::string m_text;
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // The future never fails, and is left unsettled when the transport ends first.
    virtual Future<HttpResponse> Send(HttpRequest request) = 0;
};

} // namespace glyph
