// Random secrets, digests, and bytes as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glyph {

// That many unguessable bytes, in hexadecimal.
std::string MakeSecret(size_t bytes);

// The digest's 32 bytes.
std::string GetSha256(std::string_view bytes);

// Argon2, salted. Both take tens of milliseconds, on purpose.
std::string HashPassword(std::string_view password);
bool GetIsPasswordOf(const std::string& hash, std::string_view password);

std::string EncodeHex(std::string_view bytes);
std::string EncodeBase64(std::string_view bytes);
// None for a text that is not Base64.
std::optional<std::string> DecodeBase64(std::string_view text);

} // namespace glyph
