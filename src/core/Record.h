// Records: classes that are saved, sent, or read from tables. A record declares its fields once, in one table:
//
//     struct Tile {                                        // Tile.h, with core/RecordFwd.h
//         static void Describe(RecordTable<Tile>& table);
//         ...
//     };
//     void Tile::Describe(RecordTable<Tile>& table) {      // Tile.cpp
//         table.Field("m_value", &Tile::m_value).Computed("name", &Tile::GetName);
//     }
#pragma once

#include "core/JsonCodec.h"
#include "core/RecordFwd.h"

#include <functional>
#include <memory>
#include <typeinfo>

namespace glyph {

template <class T>
concept Record = requires(RecordTable<T>& table) {
    T::Describe(table);
};

// The part of a field table that does not depend on the record's class.
class RecordLayout {
public:
    Json Write(const void* record, JsonForm form) const;
    void Read(const Json& json, void* record, JsonForm form) const;

protected:
    struct Member {
        std::string_view m_name;
        // Gives null for a member that the form leaves out.
        std::function<Json(const void*, JsonForm)> m_write;
        // Given no value when the member is missing. Empty for a member that is only written.
        std::function<void(const Json*, void*, JsonForm)> m_read;
    };

    // Fields go before computed members, whatever the order they are declared in.
    void Add(Member member);

    std::vector<Member> m_members;
    std::vector<std::function<void(void*)>> m_afterReading;

    template <class>
    friend class RecordTable;
};

template <class T>
class RecordTable : public RecordLayout {
public:
    static const RecordTable& Get() {
        static const RecordTable table = [] {
            RecordTable described;
            T::Describe(described);
            return described;
        }();
        return table;
    }

    template <class V, class Owner>
    RecordTable& Field(std::string_view name, V Owner::*field) {
        Add({name, [field](const void* record, JsonForm form) { return WriteMember(Cast(record).*field, form); },
             [field](const Json* json, void* record, JsonForm form) { ReadMember(json, Cast(record).*field, form); }});
        return *this;
    }

    // A member that is written and never read. The getter is a const operation, or takes the record.
    template <class Getter>
    RecordTable& Computed(std::string_view name, Getter getter) {
        Add({name, [getter](const void* record, JsonForm form) {
                 return WriteMember(std::invoke(getter, Cast(record)), form);
             }});
        return *this;
    }

    // Runs once the fields are read: to restore back references, or to throw JsonError at values that make no sense.
    template <class Step>
    RecordTable& AfterReading(Step step) {
        m_afterReading.push_back([step](void* record) { std::invoke(step, Cast(record)); });
        return *this;
    }

    // Takes in a base class's table.
    template <Record Base>
    RecordTable& Inherit() {
        const RecordLayout& base = RecordTable<Base>::Get();
        for (const Member& member : base.m_members) {
            Member inherited{member.m_name, [&member](const void* record, JsonForm form) {
                                 return member.m_write(&static_cast<const Base&>(Cast(record)), form);
                             }};
            if (member.m_read) {
                inherited.m_read = [&member](const Json* json, void* record, JsonForm form) {
                    member.m_read(json, &static_cast<Base&>(Cast(record)), form);
                };
            }
            Add(std::move(inherited));
        }
        for (const auto& step : base.m_afterReading)
            AfterReading([&step](Base& record) { step(&record); });
        return *this;
    }

private:
    static T& Cast(void* record) { return *static_cast<T*>(record); }
    static const T& Cast(const void* record) { return *static_cast<const T*>(record); }

    template <class V>
    static Json WriteMember(const V& value, JsonForm form) {
        if constexpr (std::is_scalar_v<V> || requires { JsonCodec<V>::OMITS_ZERO; }) {
            if (form == JsonForm::DIALECT && value == V{})
                return {};
        }
        return ToJsonValue(value, form);
    }

    template <class V>
    static void ReadMember(const Json* json, V& value, JsonForm form) {
        if (json)
            JsonCodec<V>::Read(*json, value, form);
        else if constexpr (Record<V>)
            JsonCodec<V>::Read(Json::Object(), value, form);
        else
            value = V{};
    }
};

// The classes that "$type" can name. A document can have no other class built.
class KnownTypesBinder {
public:
    struct Entry {
        // Empty for a class that is written without a name, and so reads back as the declared class.
        std::string_view m_name;
        const std::type_info* m_type;
        Json (*m_write)(const PolymorphicRecord&, JsonForm);
        std::shared_ptr<PolymorphicRecord> (*m_read)(const Json&, JsonForm);
    };
    struct PlainEntry {
        std::string_view m_name;
        const std::type_info* m_type;
    };

    static void Add(Entry entry);
    // A class without kinds that "$type" may still name, where the class itself, or one that is read as it, is read.
    static void AddPlain(std::string_view name, const std::type_info& type);
    static Json Write(const PolymorphicRecord& record, const std::type_info& declared, JsonForm form);
    // Null when the object names no class.
    static std::shared_ptr<PolymorphicRecord> ReadNamed(const Json& json, JsonForm form);
    // For a class that has no kinds: an object may name only that class, or one made known to be read as it.
    static void RefuseNamed(const Json& json, JsonForm form, const std::type_info& declared);

private:
    // None when the object names no class, and otherwise the name without what follows a comma.
    static std::optional<std::string_view> FindName(const Json& json, JsonForm form);
    // Null when the object names no class. Throws JsonError for a name that is not known, or one of a class without
    // kinds.
    static const Entry* FindNamed(const Json& json, JsonForm form);
};

template <Record T>
struct JsonCodec<T> {
    static Json Write(const T& record, JsonForm form) { return RecordTable<T>::Get().Write(&record, form); }
    static void Read(const Json& json, T& record, JsonForm form) {
        if constexpr (!std::derived_from<T, PolymorphicRecord>)
            KnownTypesBinder::RefuseNamed(json, form, typeid(T));
        RecordTable<T>::Get().Read(json, &record, form);
    }
};

// Makes a class known, from its source file: const KnownType<MoveAction> KNOWN("MoveAction");
template <std::derived_from<PolymorphicRecord> T>
struct KnownType {
    explicit KnownType(std::string_view name) {
        KnownTypesBinder::Add({name, &typeid(T),
                               [](const PolymorphicRecord& record, JsonForm form) {
                                   return ToJsonValue(static_cast<const T&>(record), form);
                               },
                               [](const Json& json, JsonForm form) -> std::shared_ptr<PolymorphicRecord> {
                                   auto record = std::make_shared<T>();
                                   JsonCodec<T>::Read(json, *record, form);
                                   return record;
                               }});
    }
};

// Lets "$type" name a class that has no kinds, from its source file: const KnownPlainType<Mission> KNOWN("Mission");
template <Record T>
struct KnownPlainType {
    static_assert(!std::derived_from<T, PolymorphicRecord>, "a class with kinds is made known by KnownType");
    explicit KnownPlainType(std::string_view name) { KnownTypesBinder::AddPlain(name, typeid(T)); }
};

template <class T>
struct JsonCodec<std::shared_ptr<T>> {
    static Json Write(const std::shared_ptr<T>& record, JsonForm form) {
        if (!record)
            return {};
        if constexpr (std::derived_from<T, PolymorphicRecord> && (std::is_abstract_v<T> || !Record<T>)) {
            return KnownTypesBinder::Write(*record, typeid(T), form);
        } else {
            if constexpr (std::derived_from<T, PolymorphicRecord>) {
                if (const T& actual = *record; typeid(actual) != typeid(T))
                    return KnownTypesBinder::Write(actual, typeid(T), form);
            }
            return ToJsonValue(*record, form);
        }
    }

    static void Read(const Json& json, std::shared_ptr<T>& record, JsonForm form) {
        record.reset();
        if (json.GetIsNull())
            return;
        if constexpr (std::derived_from<T, PolymorphicRecord>) {
            if (const auto named = KnownTypesBinder::ReadNamed(json, form)) {
                record = std::dynamic_pointer_cast<T>(named);
                if (!record)
                    json.Refuse(json["$type"].AsString() + " does not belong here");
                return;
            }
        }
        if constexpr (std::is_abstract_v<T> || !Record<T>) {
            json.Refuse("the object has no $type");
        } else {
            record = std::make_shared<T>();
            JsonCodec<T>::Read(json, *record, form);
        }
    }
};

template <class T>
std::string ToJson(const T& value, JsonForm form = JsonForm::DIALECT) {
    return ToJsonValue(value, form).Write();
}

// Calls `read` with the parsed text. False when the text stands for nothing, and when reading fails, which is logged
// with what the text is (a save key, say), its size and the reason, but none of the text: it may hold a player's name,
// and errors are sent home. Where "null" is not nothing but a value that `read` cannot take, it is read like any other.
bool TryReadJson(std::string_view text, const std::function<void(const Json&)>& read,
                 std::string_view what = "a record", bool nullIsNothing = true);

// Never throws: none for a blank text, "0" and "null", and for a text that cannot be read. A number or an enumeration
// has no null, so "null" read as one is a mistake, and logged.
template <class T>
std::optional<T> DeserializeObject(std::string_view text, std::string_view what = "a record") {
    std::optional<T> value;
    const auto parse = [&](const Json& json) { JsonCodec<T>::Read(json, value.emplace(), JsonForm::DIALECT); };
    if (!TryReadJson(text, parse, what, !std::is_arithmetic_v<T> && !std::is_enum_v<T>))
        value.reset();
    return value;
}

// A deep copy of all that the dialect keeps, and nothing else.
template <class T>
T JsonClone(const T& value) {
    return FromJsonValue<T>(ToJsonValue(value));
}

// Calls `read` with a parsed asset, turning a JsonError into an AssetError.
void ReadJsonAsset(std::string_view name, const std::function<void(const Json&)>& read);

// Reads a hand-written table, such as "config/upgrades.json". Throws AssetError.
template <class T>
T LoadTable(std::string_view name) {
    T table{};
    ReadJsonAsset(name, [&](const Json& json) { JsonCodec<T>::Read(json, table, JsonForm::TABLE); });
    return table;
}

} // namespace glyph
