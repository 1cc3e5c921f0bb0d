// Gzip streams in memory. Bytes and UTF-8 texts are both held in strings.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace glyph {

class GzipError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Far above any save or game, and far below what a small hostile stream can inflate to.
constexpr size_t MAX_INFLATED_SIZE = 32 << 20;

std::string Compress(std::string_view bytes);

// Throws GzipError for a stream that is corrupt, cut short, or holds more than maxSize bytes.
std::string Decompress(std::string_view bytes, size_t maxSize = MAX_INFLATED_SIZE);

bool GetIsGZip(std::string_view bytes);

} // namespace glyph
