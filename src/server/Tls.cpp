/*
 * Builds a server-side TLS context from a certificate chain and its key, or gives null for an
 * empty certificate path.
 */
#include "server/Tls.h"

#include <openssl/ssl.h>

#include <stdexcept>

namespace glyph {

ssl_ctx_st* MakeTls(const std::filesystem::path& certificate, const std::filesystem::path& privateKey) {
    if (certificate.empty())
        return nullptr;
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context)
        throw std::runtime_error("TLS cannot be set up");
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_options(context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_SESSION_RESUMPTION_ON_RENEGOTIATION);
    if (SSL_CTX_use_certificate_chain_file(context, certificate.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, privateKey.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context) != 1) {
        // Nothing else owns the raw context yet, so it has to be freed before the throw.
        SSL_CTX_free(context);
        throw std::runtime_error("The certificate and its key cannot be used");
    }
    // Ownership passes to the caller.
    return context;
}

} // namespace glyph
