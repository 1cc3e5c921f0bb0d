/*
 * Wraps libsodium's random bytes, hashes and text encodings in std::string. The encoders size
 * their result beforehand and let the library write straight into it. Binary results such as a
 * digest are held in a string too, so they may contain zero bytes.
 */
#include "core/Secrets.h"

#include <sodium.h>

namespace glyph {
namespace {

constexpr int BASE64 = sodium_base64_VARIANT_ORIGINAL;

const unsigned char* AsBytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* AsBuffer(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

void StartLibrary() {
    if (sodium_init() < 0)
        throw std::runtime_error("There is no source of random numbers");
}

} // namespace

std::string MakeSecret(size_t bytes) {
    StartLibrary();
    // The text is twice as long as the count: 16 bytes give 32 digits.
    std::string secret(bytes, '\0');
    randombytes_buf(secret.data(), secret.size());
    return EncodeHex(secret);
}

std::string GetSha256(std::string_view bytes) {
    std::string digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(AsBuffer(digest), AsBytes(bytes), bytes.size());
    return digest;
}

std::string HashPassword(std::string_view password) {
    StartLibrary();
    char hash[crypto_pwhash_STRBYTES];
    // The result is a zero-terminated text that holds the salt and the cost settings as well, so
    // verifying needs nothing but it and the password.
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::bad_alloc();
    return hash;
}

bool GetIsPasswordOf(const std::string& hash, std::string_view password) {
    StartLibrary();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string EncodeHex(std::string_view bytes) {
    std::string text(bytes.size() * 2, '\0');
    // The library also writes a closing zero, which lands on the string's own terminator; hence
    // the size plus one.
    sodium_bin2hex(text.data(), text.size() + 1, AsBytes(bytes), bytes.size());
    return text;
}

std::string EncodeBase64(std::string_view bytes) {
    // The library's length counts the closing zero, which the string does not.
    std::string text(sodium_base64_encoded_len(bytes.size(), BASE64) - 1, '\0');
    sodium_bin2base64(text.data(), text.size() + 1, AsBytes(bytes), bytes.size(), BASE64);
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    // Four characters give at most three bytes, so the text's length is room enough.
    std::string bytes(text.size(), '\0');
    size_t size = 0;
    // With no end pointer given, characters left over after the Base64 make the call fail.
    if (sodium_base642bin(AsBuffer(bytes), bytes.size(), text.data(), text.size(), nullptr, &size, nullptr, BASE64) !=
        0)
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

} // namespace glyph
