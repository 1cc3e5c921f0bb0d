// Plain HTTP from one address of the loopback, as another machine would send it, waiting for each answer.
#pragma once

#include "platform/Http.h"

namespace glyph {

class LoopbackTransport final : public HttpTransport {
public:
    // Such as "127.0.0.9".
    explicit LoopbackTransport(std::string from) : m_from(std::move(from)) {}

    // Settled before it returns. A request that finds nobody is answered with status 0.
    Future<HttpResponse> Send(HttpRequest request) override;

private:
    const std::string m_from;
};

} // namespace glyph
