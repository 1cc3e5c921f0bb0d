#include "rules/words/StateWord.h"

#include <rapidjson/encodings.h>

namespace glyph {
namespace {

constexpr unsigned REPLACEMENT_CHARACTER = 0xFFFD;

// The two stream shapes that RapidJSON's encoders work on.
template <class Unit>
struct TextReader {
    using Ch = Unit;
    Unit Take() { return m_position < m_text.size() ? m_text[m_position++] : Unit{}; }

    std::basic_string_view<Unit> m_text;
    size_t m_position = 0;
};

template <class Unit>
struct TextWriter {
    using Ch = Unit;
    void Put(Unit unit) { m_text += unit; }

    std::basic_string<Unit> m_text;
};

template <class From, class To>
std::basic_string<typename To::Ch> Transcode(std::basic_string_view<typename From::Ch> text) {
    TextReader<typename From::Ch> reader{text};
    TextWriter<typename To::Ch> writer;
    while (reader.m_position < text.size()) {
        unsigned code = 0;
        To::Encode(writer, From::Decode(reader, &code) ? code : REPLACEMENT_CHARACTER);
    }
    return std::move(writer.m_text);
}

} // namespace

std::string CharToMask(char16_t unit) {
    std::string picture;
    for (int bit = 15; bit >= 0; --bit)
        picture += unit >> bit & 1 ? "■" : "_";
    return picture;
}

std::u16string ToUtf16(std::string_view text) {
    return Transcode<rapidjson::UTF8<char>, rapidjson::UTF16<char16_t>>(text);
}

std::string ToUtf8(std::u16string_view units) {
    return Transcode<rapidjson::UTF16<char16_t>, rapidjson::UTF8<char>>(units);
}

} // namespace glyph
