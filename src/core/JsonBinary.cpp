/*
 * Turns a JSON document into tagged bytes and back by recursive descent. The writer appends to one
 * growing string, and the reader eats the front of a view, so reads must ask for the same fields
 * in the order they were written. Lengths and counts from the input are checked before they are
 * used to slice or allocate. One allowance of values is shared by the whole read, and the depth is
 * passed down with each level.
 */
#include "core/JsonBinary.h"

#include <bit>

namespace glyph {
namespace {

// The numbers are stored, so reordering the names would make existing data unreadable.
enum Tag : uint8_t { ARRAY = 1, OBJECT, TEXT, NUMBER, NOTHING, BOOLEAN };

constexpr int GROUP_BITS = 7;
constexpr uint8_t MORE_FOLLOWS = 0x80;

class Writer {
public:
    void WriteValue(const Json& json) {
        if (json.GetIsArray()) {
            WriteTagged(ARRAY, json.AsArray().size(), sizeof(int32_t));
            for (const Json& element : json.AsArray())
                WriteValue(element);
        } else if (json.GetIsObject()) {
            WriteTagged(OBJECT, json.AsObject().size(), sizeof(int32_t));
            for (const auto& [key, value] : json.AsObject()) {
                WriteText(key);
                WriteValue(value);
            }
        } else if (json.GetIsString()) {
            m_bytes += TEXT;
            WriteText(json.AsString());
        } else if (json.GetIsNumber()) {
            // Integers go out as doubles too, so those beyond 2^53 may be rounded.
            WriteTagged(NUMBER, std::bit_cast<uint64_t>(json.AsDouble()), sizeof(double));
        } else if (json.GetIsDate()) {
            WriteValue(json.AsDate().m_unixMilliseconds);
        } else if (json.GetIsBool()) {
            WriteTagged(BOOLEAN, json.AsBool(), 1);
        } else {
            m_bytes += NOTHING;
        }
    }

    std::string m_bytes;

private:
    void WriteTagged(Tag tag, uint64_t bits, size_t size) {
        m_bytes += static_cast<char>(tag);
        for (size_t index = 0; index < size; ++index)
            m_bytes += static_cast<char>(bits >> 8 * index);
    }

    void WriteText(std::string_view text) {
        size_t length = text.size();
        // Low groups go first, with the top bit set on all but the last: 300 becomes AC 02, and a
        // length under 128 takes one byte.
        for (; length >= MORE_FOLLOWS; length >>= GROUP_BITS)
            m_bytes += static_cast<char>(length | MORE_FOLLOWS);
        m_bytes += static_cast<char>(length);
        m_bytes += text;
    }
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : m_rest(bytes) {}

    Json ReadValue(int depth) {
        switch (const uint64_t tag = ReadBits(1)) {
        case ARRAY: {
            Json::Array array(ReadCount(depth));
            for (Json& element : array)
                element = ReadValue(depth + 1);
            return array;
        }
        case OBJECT: {
            Json::Object object(ReadCount(depth));
            for (auto& [key, value] : object) {
                key = ReadText();
                value = ReadValue(depth + 1);
            }
            return object;
        }
        case TEXT:
            return ReadText();
        case NUMBER:
            return ReadNumber();
        case NOTHING:
            return {};
        case BOOLEAN:
            return ReadBits(1) != 0;
        default:
            throw JsonError(fmt::format("Error deserializing JSON. Unknown tag: {}", tag));
        }
    }

private:
    std::string_view Take(uint64_t size) {
        if (size > m_rest.size())
            throw JsonError("the data ends early");
        const std::string_view taken = m_rest.substr(0, size);
        m_rest.remove_prefix(size);
        return taken;
    }

    uint64_t ReadBits(size_t size) {
        const std::string_view bytes = Take(size);
        uint64_t bits = 0;
        // Without the cast to uint8_t, a byte such as AC could be sign-extended and fill the
        // higher bits.
        for (size_t index = 0; index < size; ++index)
            bits |= uint64_t{static_cast<uint8_t>(bytes[index])} << 8 * index;
        return bits;
    }

    size_t ReadCount(int depth) {
        const uint64_t count = ReadBits(sizeof(int32_t));
        // Containers at depths 0 to 63 pass, which bounds the recursion; even an empty one at
        // depth 64 is refused.
        if (depth >= Json::MAX_DEPTH)
            throw JsonError("the document is nested too deeply");
        // This runs before the caller allocates. A count of FF FF FF FF reads as 4294967295 and
        // fails here.
        if (count > m_valuesLeft)
            throw JsonError("the document holds too many values");
        m_valuesLeft -= count;
        return count;
    }

    std::string_view ReadText() {
        uint64_t length = 0;
        // Shifts 0 to 28 allow five groups. AC 02 gives 44 + (2 << 7) = 300.
        for (int shift = 0; shift < 32; shift += GROUP_BITS) {
            const uint64_t group = ReadBits(1);
            length |= (group & ~MORE_FOLLOWS) << shift;
            if (!(group & MORE_FOLLOWS))
                return Take(length);
        }
        throw JsonError("a text's length is too long");
    }

    Json ReadNumber() {
        const auto number = std::bit_cast<double>(ReadBits(sizeof(double)));
        if (!std::isfinite(number))
            return 0;
        // Up to 2^53 the cast is exact, so 3.0 comes back as the integer 3, while 0.5 stays a
        // double.
        const bool isWhole = std::abs(number) <= 0x1p53 && number == std::trunc(number);
        return isWhole ? Json(static_cast<int64_t>(number)) : Json(number);
    }

    std::string_view m_rest;
    uint64_t m_valuesLeft = MAX_BINARY_JSON_VALUES;
};

} // namespace

std::string WriteBinaryJson(const Json& json) {
    Writer writer;
    writer.WriteValue(json);
    // A member is not moved implicitly on return, so without the move the bytes would be copied.
    return std::move(writer.m_bytes);
}

Json ReadBinaryJson(std::string_view bytes) {
    return Reader(bytes).ReadValue(0);
}

} // namespace glyph
