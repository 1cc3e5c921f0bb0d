// The JSON document model. Objects keep their members in insertion order, and a value can be a date, which is written
// as the expression new Date(N).
#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace glyph {

class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& reason, int line = 0) : std::runtime_error(reason), m_line(line) {}

    // 0 when the value at fault did not come from a text.
    int GetLine() const { return m_line; }

private:
    int m_line;
};

// Of a text that holds more values than its reader takes.
class JsonTooLarge : public JsonError {
public:
    using JsonError::JsonError;
};

class Json {
public:
    struct Date {
        int64_t m_unixMilliseconds = 0;
        bool operator==(const Date&) const = default;
    };
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    // Everything that walks a document recurses, so readers refuse one nested deeper than this.
    static constexpr int MAX_DEPTH = 64;

    Json() = default;
    template <std::same_as<bool> T>
    Json(T value) : m_value(value) {}
    Json(int value) : m_value(int64_t{value}) {}
    Json(int64_t value) : m_value(value) {}
    Json(double value) : m_value(value) {}
    // Holds the double with the float's shortest decimal form, so that 0.1f is written as 0.1.
    Json(float value);
    Json(std::string value) : m_value(std::move(value)) {}
    Json(std::string_view value) : m_value(std::string(value)) {}
    Json(const char* value) : m_value(std::string(value)) {}
    Json(Date value) : m_value(value) {}
    Json(Array value) : m_value(std::move(value)) {}
    Json(Object value) : m_value(std::move(value)) {}

    // Throws JsonError.
    static Json Parse(std::string_view text);
    // Throws JsonTooLarge, before it is built, for a document of more values than that.
    static Json Parse(std::string_view text, size_t maxValues);
    // The compact text. Throws JsonError for a number that is not finite.
    std::string Write() const;

    bool GetIsNull() const { return Holds<std::monostate>(); }
    bool GetIsBool() const { return Holds<bool>(); }
    bool GetIsInteger() const { return Holds<int64_t>(); }
    bool GetIsNumber() const { return Holds<int64_t>() || Holds<double>(); }
    bool GetIsString() const { return Holds<std::string>(); }
    bool GetIsDate() const { return Holds<Date>(); }
    bool GetIsArray() const { return Holds<Array>(); }
    bool GetIsObject() const { return Holds<Object>(); }

    // Each throws JsonError when the value is of another kind or does not fit. A number may be given as its text.
    bool AsBool() const;
    int AsInt() const;
    int64_t AsLong() const;
    double AsDouble() const;
    const std::string& AsString() const;
    Date AsDate() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();

    // Null when there is no such member, or this is not an object. Of two members with one name, the last counts.
    const Json* Find(std::string_view name) const;
    // The same with a null value for a missing member, so that lookups chain.
    const Json& operator[](std::string_view name) const;
    // Replaces the member in place or appends it. A null value becomes an object first.
    void Set(std::string_view name, Json value);
    bool Remove(std::string_view name);

    // Throws JsonError with the line that this value was parsed from.
    [[noreturn]] void Refuse(const std::string& reason) const;

    // Numbers compare by value, and objects member by member in order.
    bool operator==(const Json& other) const;

private:
    friend class JsonBuilder;

    template <class T>
    bool Holds() const {
        return std::holds_alternative<T>(m_value);
    }
    template <class T>
    const T& Expect(const char* kind) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Date, Array, Object> m_value;
    int m_line = 0;
};

} // namespace glyph
