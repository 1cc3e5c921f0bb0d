// The server's TLS: its certificate and key, as the doorway's handshakes use them.
#pragma once

#include <filesystem>

struct ssl_ctx_st;

namespace glyph {

// Taking TLS 1.2 and later, with no compression. None when there is no certificate; throws when the certificate and
// its key cannot be used.
ssl_ctx_st* MakeTls(const std::filesystem::path& certificate, const std::filesystem::path& privateKey);

} // namespace glyph
