// Json to and from text.
#include "core/Json.h"
#include "core/Strings.h"

#include <fmt/core.h>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/writer.h>

#include <cmath>

namespace glyph {
namespace {

constexpr std::string_view DATE_OPENING = "new Date(";

// The text as RapidJSON reads it. RapidJSON knows no dates, so each is noted here and shown to it as a null.
class TextInput {
public:
    using Ch = char;

    // Take looks for a date only after consuming a character, so one that opens the text has to be
    // found here.
    explicit TextInput(std::string_view text) : m_text(text) { EnterDate(); }

    char Peek() const {
        if (!m_standIn.empty())
            return m_standIn.front();
        return m_position < m_text.size() ? m_text[m_position] : '\0';
    }

    char Take() {
        const char c = Peek();
        if (!m_standIn.empty()) {
            m_standIn.remove_prefix(1);
        } else if (m_position < m_text.size()) {
            ++m_position;
            m_line += c == '\n';
            // Uses the escape state left by the previous character, so it must run before that
            // state is updated. In "a\\" the second backslash clears it, and the closing quote
            // counts.
            m_isInString ^= c == '"' && !m_isEscaped;
            m_isEscaped = c == '\\' && !m_isEscaped;
            // The swap has to happen before RapidJSON peeks at the next character. Inside a string
            // the same letters are plain text.
            if (!m_isInString && Peek() == DATE_OPENING.front())
                EnterDate();
        }
        return c;
    }

    size_t Tell() const { return m_position; }
    int GetLine() const { return m_line; }
    // Clears the date as it is handed over, so that a later plain null stays null.
    std::optional<Json::Date> TakeDate() { return std::exchange(m_date, std::nullopt); }

    // Named by RapidJSON's in-place parser, which is compiled but never run.
    char* PutBegin() { return nullptr; }
    void Put(char) {}
    size_t PutEnd(char*) { return 0; }

private:
    void EnterDate() {
        const auto rest = m_text.substr(m_position);
        if (!rest.starts_with(DATE_OPENING))
            return;
        // With no closing bracket, find gives npos and the view runs to the end; length then
        // exceeds the rest by one and the date is refused. For new Date(5) the digits are 5 and
        // the length is 9 + 1 + 1 = 11.
        const auto digits = rest.substr(DATE_OPENING.size(), rest.find(')') - DATE_OPENING.size());
        const size_t length = DATE_OPENING.size() + digits.size() + 1;
        if (const auto milliseconds = ParseNumber<int64_t>(digits); milliseconds && length <= rest.size()) {
            m_date = Json::Date{*milliseconds};
            m_standIn = "null";
            m_position += length;
        }
    }

    std::string_view m_text;
    std::string_view m_standIn;
    std::optional<Json::Date> m_date;
    size_t m_position = 0;
    int m_line = 1;
    bool m_isInString = false;
    bool m_isEscaped = false;
};

struct TextOutput {
    using Ch = char;
    void Put(char c) { m_text.push_back(c); }
    void Flush() {}

    std::string m_text;
};
using TextWriter = rapidjson::Writer<TextOutput>;

void WriteRaw(TextWriter& writer, std::string_view text) {
    // RawValue copies the text without checks or escapes but still places commas and colons.
    writer.RawValue(text.data(), text.size(), rapidjson::kNumberType);
}

void WriteString(TextWriter& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void WriteReal(TextWriter& writer, double value) {
    if (!std::isfinite(value))
        throw JsonError("the number is not finite");
    const auto digits = fmt::format("{}", value);
    // The suffix keeps a whole double real when it is read again: digits of 3 are written as 3.0.
    WriteRaw(writer, digits.find_first_of(".e") == std::string::npos ? digits + ".0" : digits);
}

void WriteValue(TextWriter& writer, const Json& value) {
    if (value.GetIsObject()) {
        writer.StartObject();
        for (const auto& [name, member] : value.AsObject()) {
            WriteString(writer, name);
            WriteValue(writer, member);
        }
        writer.EndObject();
    } else if (value.GetIsArray()) {
        writer.StartArray();
        for (const Json& element : value.AsArray())
            WriteValue(writer, element);
        writer.EndArray();
    } else if (value.GetIsInteger()) {
        // Integers must be handled before GetIsNumber, which also accepts them.
        writer.Int64(value.AsLong());
    } else if (value.GetIsString()) {
        WriteString(writer, value.AsString());
    } else if (value.GetIsNumber()) {
        WriteReal(writer, value.AsDouble());
    } else if (value.GetIsBool()) {
        writer.Bool(value.AsBool());
    } else if (value.GetIsDate()) {
        WriteRaw(writer, fmt::format("{}{})", DATE_OPENING, value.AsDate().m_unixMilliseconds));
    } else {
        writer.Null();
    }
}

} // namespace

// Assembles a document from RapidJSON's events.
class JsonBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonBuilder> {
public:
    JsonBuilder(TextInput& input, size_t maxValues) : m_input(input), m_valuesLeft(maxValues) {}

    Json TakeRoot() { return std::move(m_root); }
    bool GetIsTooLarge() const { return m_isTooLarge; }

    bool Null() {
        const auto date = m_input.TakeDate();
        return Add(date ? Json(*date) : Json());
    }
    bool Bool(bool value) { return Add(value); }
    // Numbers arrive as text, because RapidJSON's exact conversion is not safe on hostile exponents.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        // Whole numbers are tried first, so that 3 is held as an integer and not as a double.
        // Returning false makes RapidJSON stop with a termination error.
        if (const auto whole = ParseNumber<int64_t>({text, length}))
            return Add(*whole);
        const auto real = ParseNumber<double>({text, length});
        return real && Add(*real);
    }
    bool String(const char* text, rapidjson::SizeType length, bool) { return Add(std::string(text, length)); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        // A null keeps the member's slot until Place assigns the value to the last member. A
        // repeated name is kept as a second member.
        m_open.back()->AsObject().emplace_back(std::string(text, length), Json());
        return true;
    }
    bool StartObject() { return Open(Json::Object()); }
    bool EndObject(rapidjson::SizeType) { return Close(); }
    bool StartArray() { return Open(Json::Array()); }
    bool EndArray(rapidjson::SizeType) { return Close(); }

private:
    Json& Place(Json value) {
        // With a limit of 2, the third value finds 0 left and sets the flag. It is still placed,
        // and the false from Add or Open then ends the parse.
        if (m_valuesLeft-- == 0)
            m_isTooLarge = true;
        // The line on which a plain value ended, or on which a container opened.
        value.m_line = m_input.GetLine();
        if (m_open.empty())
            return m_root = std::move(value);
        if (m_open.back()->GetIsArray())
            return m_open.back()->AsArray().emplace_back(std::move(value));
        return m_open.back()->AsObject().back().second = std::move(value);
    }
    bool Add(Json value) {
        Place(std::move(value));
        return !m_isTooLarge;
    }
    bool Open(Json container) {
        m_open.push_back(&Place(std::move(container)));
        // Allows 64 open containers; the 65th stops the reader, which recurses for each level.
        return m_open.size() <= Json::MAX_DEPTH && !m_isTooLarge;
    }
    bool Close() {
        m_open.pop_back();
        return true;
    }

    TextInput& m_input;
    size_t m_valuesLeft;
    bool m_isTooLarge = false;
    Json m_root;
    // Only the innermost container grows, so none of these moves.
    std::vector<Json*> m_open;
};

Json Json::Parse(std::string_view text) {
    return Parse(text, std::numeric_limits<size_t>::max());
}

Json Json::Parse(std::string_view text, size_t maxValues) {
    TextInput input(text);
    JsonBuilder builder(input, maxValues);
    const auto result = rapidjson::Reader().Parse<rapidjson::kParseNumbersAsStringsFlag>(input, builder);
    // The value limit and the depth limit stop the reader with the same termination code, so the
    // flag is checked first.
    if (builder.GetIsTooLarge())
        throw JsonTooLarge(fmt::format("more than {} values", maxValues), input.GetLine());
    if (result.Code() == rapidjson::kParseErrorTermination)
        throw JsonError("nested too deeply, or a number is out of range", input.GetLine());
    if (result.IsError())
        throw JsonError(rapidjson::GetParseError_En(result.Code()), input.GetLine());
    // A zero character looks like the end of input to RapidJSON, so text behind it would otherwise
    // be dropped silently.
    if (input.Tell() < text.size())
        throw JsonError("a zero byte follows the document", input.GetLine());
    return builder.TakeRoot();
}

std::string Json::Write() const {
    TextOutput output;
    TextWriter writer(output);
    WriteValue(writer, *this);
    return std::move(output.m_text);
}

} // namespace glyph
