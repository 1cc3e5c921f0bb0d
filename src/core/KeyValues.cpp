/*
 * Keeps texts and numbers in one JSON object and converts them leniently when they are read. The
 * caller's default is used only when the key is missing; a value of another kind gives 0 or its
 * JSON text instead. The constructor copies entries through Set, so a repeated key ends up once,
 * with its last value.
 */
#include "core/KeyValues.h"

#include "core/Numbers.h"
#include "core/Strings.h"

namespace glyph {
namespace {

double ToDouble(const Json& value) {
    if (value.GetIsNumber())
        return value.AsDouble();
    return value.GetIsString() ? ParseNumber<double>(Trim(value.AsString())).value_or(0) : 0;
}

// The decimal text of a number: 3 for 3.0, as for 3.
std::string WriteAsText(const Json& value) {
    constexpr double LIMIT = 9007199254740992.0; // 2^53, below which every whole double is exact
    if (value.GetIsNumber() && !value.GetIsInteger()) {
        const double number = value.AsDouble();
        // 3.0 gives 3 here, where Write would give 3.0. The bound keeps the cast exact.
        if (std::trunc(number) == number && std::abs(number) <= LIMIT)
            return fmt::format("{}", static_cast<int64_t>(number));
    }
    return value.Write();
}

} // namespace

KeyValues::KeyValues(const Json& document) {
    for (const auto& [key, value] : document.AsObject())
        Set(key, value);
}

std::string KeyValues::GetString(std::string_view key, std::string_view defaultValue) const {
    const Json* value = m_document.Find(key);
    if (!value)
        return std::string(defaultValue);
    return value->GetIsString() ? value->AsString() : WriteAsText(*value);
}

int KeyValues::GetInt(std::string_view key, int defaultValue) const {
    return ClampLongToInt(GetLong(key, defaultValue));
}

int64_t KeyValues::GetLong(std::string_view key, int64_t defaultValue) const {
    const Json* value = m_document.Find(key);
    if (!value)
        return defaultValue;
    // Integers skip the double, which could round those beyond 2^53. A text of 12.7 is cut to 12,
    // and -2.7 to -2.
    return value->GetIsInteger() ? value->AsLong() : RoundToLong(std::trunc(ToDouble(*value)));
}

float KeyValues::GetFloat(std::string_view key, float defaultValue) const {
    constexpr double LIMIT = std::numeric_limits<float>::max();
    const Json* value = m_document.Find(key);
    // Clamping comes before the cast, since converting a double beyond float's range is undefined:
    // 1e300 gives the largest float.
    return value ? static_cast<float>(std::clamp(ToDouble(*value), -LIMIT, LIMIT)) : defaultValue;
}

void KeyValues::Set(std::string_view key, Json value) {
    // Tested first, because the next statement may move the value away.
    const bool isFinite = !value.GetIsNumber() || std::isfinite(value.AsDouble());
    m_document.Set(key, isFinite ? std::move(value) : Json(0));
}

std::vector<std::string> KeyValues::GetKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : m_document.AsObject())
        keys.push_back(key);
    return keys;
}

} // namespace glyph
