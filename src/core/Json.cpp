/*
 * Gives checked access to a JSON value: a conversion either yields the wanted type or throws with
 * the line the value was parsed from. The typed readers end in Expect, which tests the held
 * alternative and returns a reference into the variant. Member lookup goes through Find, and both
 * Set and operator[] build on it. Equality looks at content and leaves line numbers out.
 */
#include "core/Json.h"

#include "core/Strings.h"

#include <cmath>
#include <utility>

namespace glyph {

Json::Json(float value) {
    char digits[32];
    // Widening 0.1f directly would give 0.10000000149011612; its shortest digits, 0.1, parse to
    // the nearest double instead.
    const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    m_value = ParseNumber<double>({digits, end}).value_or(value);
}

template <class T>
const T& Json::Expect(const char* kind) const {
    if (!Holds<T>())
        Refuse(std::string("expected ") + kind);
    return std::get<T>(m_value);
}

bool Json::AsBool() const {
    return Expect<bool>("true or false");
}

int Json::AsInt() const {
    const int64_t value = AsLong();
    if (!std::in_range<int>(value))
        Refuse("the number does not fit in 32 bits");
    return static_cast<int>(value);
}

int64_t Json::AsLong() const {
    // The bound keeps the cast defined, and NaN fails it. 3.0 gives 3, while 3.5 falls through to
    // Expect, which refuses it because a double is held.
    if (const auto* real = std::get_if<double>(&m_value);
        real && std::abs(*real) < 0x1p63 && *real == std::trunc(*real))
        return static_cast<int64_t>(*real);
    if (const auto parsed = GetIsString() ? ParseNumber<int64_t>(AsString()) : std::nullopt)
        return *parsed;
    return Expect<int64_t>("a whole number");
}

double Json::AsDouble() const {
    if (GetIsInteger())
        return static_cast<double>(AsLong());
    if (const auto parsed = GetIsString() ? ParseNumber<double>(AsString()) : std::nullopt;
        parsed && std::isfinite(*parsed))
        return *parsed;
    return Expect<double>("a number");
}

const std::string& Json::AsString() const {
    return Expect<std::string>("a text");
}

Json::Date Json::AsDate() const {
    return Expect<Date>("a date");
}

const Json::Array& Json::AsArray() const {
    return Expect<Array>("an array");
}

Json::Array& Json::AsArray() {
    return const_cast<Array&>(std::as_const(*this).AsArray());
}

const Json::Object& Json::AsObject() const {
    return Expect<Object>("an object");
}

Json::Object& Json::AsObject() {
    return const_cast<Object&>(std::as_const(*this).AsObject());
}

const Json* Json::Find(std::string_view name) const {
    if (const auto* members = std::get_if<Object>(&m_value)) {
        for (auto member = members->rbegin(); member != members->rend(); ++member) {
            if (member->first == name)
                return &member->second;
        }
    }
    return nullptr;
}

const Json& Json::operator[](std::string_view name) const {
    static const Json MISSING;
    const Json* member = Find(name);
    return member ? *member : MISSING;
}

void Json::Set(std::string_view name, Json value) {
    if (GetIsNull())
        m_value = Object();
    // A value of another kind has no members, so Find gives null and AsObject then throws.
    if (const Json* member = Find(name))
        *const_cast<Json*>(member) = std::move(value);
    else
        AsObject().emplace_back(name, std::move(value));
}

bool Json::Remove(std::string_view name) {
    // Erases duplicates too, or an earlier one would surface in Find.
    return GetIsObject() && std::erase_if(AsObject(), [name](const auto& member) { return member.first == name; }) > 0;
}

void Json::Refuse(const std::string& reason) const {
    throw JsonError(reason, m_line);
}

bool Json::operator==(const Json& other) const {
    // The variant's own comparison calls different alternatives unequal, so 3 and 3.0 are compared
    // as doubles.
    if (GetIsNumber() && other.GetIsNumber() && GetIsInteger() != other.GetIsInteger())
        return AsDouble() == other.AsDouble();
    return m_value == other.m_value;
}

} // namespace glyph
