// How each kind of value is written to and read from JSON. Specialise JsonCodec to add a kind; records get theirs from
// their field table (core/Record.h).
#pragma once

#include "core/Enum.h"
#include "core/Json.h"
#include "core/OrderedMap.h"

#include <array>
#include <limits>
#include <map>
#include <optional>
#include <utility>

namespace glyph {

enum class JsonForm {
    // Saves and peers: nulls and zeros are left out, and a missing member is read as its type's zero.
    DIALECT,
    // The same, but zeros are written, and "$type" must come first.
    COMPLETE,
    // Everything is written, nulls too, with no "$type" and with dates as ISO 8601 texts.
    PLAIN,
    // Hand-written tables: a missing member keeps its initialiser, and an unknown one is an error.
    TABLE,
};

// A specialisation has Write(value, form), which returns Json, and Read(json, value, form), which throws JsonError.
// It may declare OMITS_ZERO, to have a member that equals T{} left out of the dialect as a zero is.
template <class T>
struct JsonCodec;

template <class T>
Json ToJsonValue(const T& value, JsonForm form = JsonForm::DIALECT) {
    return JsonCodec<T>::Write(value, form);
}

// Throws JsonError.
template <class T>
T FromJsonValue(const Json& json, JsonForm form = JsonForm::DIALECT) {
    T value{};
    JsonCodec<T>::Read(json, value, form);
    return value;
}

template <>
struct JsonCodec<Json> {
    static Json Write(const Json& value, JsonForm) { return value; }
    static void Read(const Json& json, Json& value, JsonForm) { value = json; }
};

template <>
struct JsonCodec<bool> {
    static Json Write(bool value, JsonForm) { return value; }
    static void Read(const Json& json, bool& value, JsonForm) { value = json.AsBool(); }
};

template <std::integral T>
struct JsonCodec<T> {
    static Json Write(T value, JsonForm) { return static_cast<int64_t>(value); }
    static void Read(const Json& json, T& value, JsonForm) {
        const int64_t number = json.AsLong();
        if (!std::in_range<T>(number))
            json.Refuse("the number is out of range");
        value = static_cast<T>(number);
    }
};

template <std::floating_point T>
struct JsonCodec<T> {
    static Json Write(T value, JsonForm) { return value; }
    static void Read(const Json& json, T& value, JsonForm) {
        const double number = json.AsDouble();
        if (number < std::numeric_limits<T>::lowest() || number > std::numeric_limits<T>::max())
            json.Refuse("the number is out of range");
        value = static_cast<T>(number);
    }
};

template <>
struct JsonCodec<std::string> {
    static Json Write(const std::string& value, JsonForm) { return value; }
    static void Read(const Json& json, std::string& value, JsonForm) {
        value = json.GetIsNumber() ? json.Write() : json.AsString();
    }
};

// Written as its number, and read from that or its name. A newer peer may send a number that has no name here.
template <NamedEnum E>
struct JsonCodec<E> {
    static Json Write(E value, JsonForm) { return static_cast<int>(value); }
    static void Read(const Json& json, E& value, JsonForm) {
        if (!json.GetIsString())
            value = static_cast<E>(json.AsInt());
        else if (const auto named = ParseEnum<E>(json.AsString()))
            value = *named;
        else
            json.Refuse("unknown name " + json.AsString());
    }
};

template <class T>
struct JsonCodec<std::optional<T>> {
    static Json Write(const std::optional<T>& value, JsonForm form) {
        return value ? ToJsonValue(*value, form) : Json();
    }
    static void Read(const Json& json, std::optional<T>& value, JsonForm form) {
        if (json.GetIsNull())
            value.reset();
        else
            JsonCodec<T>::Read(json, value.emplace(), form);
    }
};

template <class Container, class T>
struct JsonArrayCodec {
    static Json Write(const Container& items, JsonForm form) {
        Json::Array array;
        array.reserve(items.size());
        for (const T& item : items)
            array.push_back(ToJsonValue(item, form));
        return array;
    }
    static void Read(const Json& json, Container& items, JsonForm form) {
        items.clear();
        for (const Json& element : json.AsArray()) {
            if constexpr (requires { items.push_back(T()); })
                items.push_back(FromJsonValue<T>(element, form));
            else
                items.insert(FromJsonValue<T>(element, form));
        }
    }
};
template <class T>
struct JsonCodec<std::vector<T>> : JsonArrayCodec<std::vector<T>, T> {};
template <class T>
struct JsonCodec<OrderedSet<T>> : JsonArrayCodec<OrderedSet<T>, T> {};

// Elements that the text lacks are left empty, and those beyond the size are dropped.
template <class T, size_t SIZE>
struct JsonCodec<std::array<T, SIZE>> : JsonArrayCodec<std::array<T, SIZE>, T> {
    static void Read(const Json& json, std::array<T, SIZE>& items, JsonForm form) {
        const Json::Array& elements = json.AsArray();
        for (size_t index = 0; index < SIZE; ++index)
            items[index] = index < elements.size() ? FromJsonValue<T>(elements[index], form) : T{};
    }
};

// An object keyed by the keys' texts; an enumeration key by its member's name.
template <class Map, class Key, class Value>
struct JsonMapCodec {
    static Json Write(const Map& map, JsonForm form) {
        Json::Object object;
        for (const auto& [key, value] : map)
            object.emplace_back(WriteKey(key), ToJsonValue(value, form));
        return object;
    }
    static void Read(const Json& json, Map& map, JsonForm form) {
        map.clear();
        for (const auto& [key, value] : json.AsObject())
            map[ReadKey(key, form)] = FromJsonValue<Value>(value, form);
    }

private:
    static std::string WriteKey(const Key& key) {
        if constexpr (NamedEnum<Key>)
            return ToString(key);
        else if constexpr (std::integral<Key>)
            return std::to_string(key);
        else
            return key;
    }

protected:
    static Key ReadKey(const std::string& text, JsonForm form) {
        if constexpr (NamedEnum<Key>) {
            if (text.find_first_not_of("-0123456789") == std::string::npos)
                return static_cast<Key>(Json(text).AsInt());
        }
        return FromJsonValue<Key>(text, form);
    }
};
// Its lookups are linear, so a document's members are read in one pass: one with many would otherwise take their
// square. A repeated key's last value stands, as it would.
template <class Key, class Value>
struct JsonCodec<OrderedMap<Key, Value>> : JsonMapCodec<OrderedMap<Key, Value>, Key, Value> {
    static void Read(const Json& json, OrderedMap<Key, Value>& map, JsonForm form) {
        map.clear();
        std::map<Key, size_t> read;
        for (const auto& [text, value] : json.AsObject()) {
            Key key = JsonCodec::ReadKey(text, form);
            if (const auto known = read.find(key); known != read.end()) {
                map.begin()[known->second].second = FromJsonValue<Value>(value, form);
            } else {
                read.emplace(key, map.size());
                map.Append(std::move(key), FromJsonValue<Value>(value, form));
            }
        }
    }
};
template <class Key, class Value, class Less>
struct JsonCodec<std::map<Key, Value, Less>> : JsonMapCodec<std::map<Key, Value, Less>, Key, Value> {};

} // namespace glyph
