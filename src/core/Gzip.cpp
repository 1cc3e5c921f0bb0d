/*
 * Packs and unpacks gzip data in memory through zlib. Compress and Decompress each set up a stream
 * and hand it to Pump, which collects the output chunk by chunk until zlib reports the end.
 */
#include "core/Gzip.h"

#define ZLIB_CONST
#include <zlib.h>

namespace glyph {
namespace {

// Adding 16 makes zlib use the gzip header and trailer instead of its own.
constexpr int GZIP_WINDOW_BITS = MAX_WBITS + 16;
constexpr int MEMORY_LEVEL = 8;
constexpr size_t CHUNK_SIZE = 16384;

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_streamp)>;

// Feeds all the input through `step`, which is inflate or deflate.
std::string Pump(z_stream& stream, int (*step)(z_streamp, int), int flush, std::string_view input, size_t maxSize) {
    // avail_in is narrower than size_t on 64-bit systems, and a larger size would be cut short.
    if (!std::in_range<uInt>(input.size()))
        throw GzipError("The input is too large");
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());

    std::string output;
    std::array<char, CHUNK_SIZE> chunk;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = chunk.size();
        status = step(&stream, flush);
        // All the input is given at once, so a truncated stream ends in Z_BUF_ERROR, often without
        // a message.
        if (status != Z_OK && status != Z_STREAM_END)
            throw GzipError(fmt::format("Bad gzip stream: {}", stream.msg ? stream.msg : "it ends early"));
        output.append(chunk.data(), chunk.size() - stream.avail_out);
        // Checked after each chunk, so memory use passes the limit by little, however far the data
        // would expand.
        if (output.size() > maxSize)
            throw GzipError(fmt::format("The gzip stream holds more than {} bytes", maxSize));
    }
    return output;
}

} // namespace

std::string Compress(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::bad_alloc();
    // Made only after a successful init; it frees zlib's state even when Pump throws.
    const StreamGuard guard(&stream, deflateEnd);
    return Pump(stream, deflate, Z_FINISH, bytes, std::string::npos);
}

std::string Decompress(std::string_view bytes, size_t maxSize) {
    z_stream stream{};
    if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK)
        throw std::bad_alloc();
    const StreamGuard guard(&stream, inflateEnd);
    return Pump(stream, inflate, Z_NO_FLUSH, bytes, maxSize);
}

bool GetIsGZip(std::string_view bytes) {
    return bytes.starts_with("\x1F\x8B\x08");
}

} // namespace glyph
