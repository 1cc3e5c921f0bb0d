/*
 * Turns a JSON document into a POST whose headers match its compressed body.
 */
#include "platform/Http.h"

#include "core/Gzip.h"

namespace glyph {

HttpRequest HttpRequest::Post(std::string url, const Json& document) {
    return {std::move(url), Compress(document.Write()), {"Content-Type: application/json", "Content-Encoding: gzip"}};
}

} // namespace glyph
