/*
 * Turns records into JSON and back by walking their field tables, with the record passed as an
 * untyped pointer that each member's functions cast back. For classes with kinds, the binder looks
 * up the object's real type when writing and the "$type" name when reading, and calls the
 * functions registered for that class. Classes without kinds only have their "$type" checked. The
 * functions at the end parse a text and hand it to a reader, one logging failures and the other
 * rethrowing them with the asset's name.
 */
#include "core/Record.h"

#include "core/Assets.h"
#include "core/Log.h"
#include "core/Strings.h"

namespace glyph {
namespace {

constexpr std::string_view TYPE_MEMBER = "$type";

// Filled before main runs, and only read afterwards.
constinit std::vector<KnownTypesBinder::Entry> s_knownTypes;
// One class may be listed under several names, each of which is then read as that class.
constinit std::vector<KnownTypesBinder::PlainEntry> s_plainTypes;

} // namespace

// Inserting before the first computed member keeps the declared order within both groups: Computed
// a, Field b, Field c gives b, c, a. Read relies on this to stop early.
void RecordLayout::Add(Member member) {
    const auto firstComputed = std::ranges::find_if(m_members, [](const Member& other) { return !other.m_read; });
    const auto place = member.m_read ? firstComputed : m_members.end();
    m_members.insert(place, std::move(member));
}

Json RecordLayout::Write(const void* record, JsonForm form) const {
    Json::Object object;
    object.reserve(m_members.size());
    for (const Member& member : m_members) {
        Json value = member.m_write(record, form);
        // Only the plain form spells out nulls; in the others a null member is left out.
        if (!value.GetIsNull() || form == JsonForm::PLAIN)
            object.emplace_back(member.m_name, std::move(value));
    }
    return object;
}

void RecordLayout::Read(const Json& json, void* record, JsonForm form) const {
    const Json::Object& object = json.AsObject();
    if (form == JsonForm::TABLE) {
        for (const auto& [name, value] : object) {
            // Computed members are in m_members too, so a table may contain them without being
            // refused, though they are not read.
            if (name != TYPE_MEMBER && std::ranges::find(m_members, name, &Member::m_name) == m_members.end())
                value.Refuse("unknown member " + name);
        }
    }

    // The dialect leaves out zeros when writing, so there a missing member has to read as zero. In
    // the remaining forms a missing member keeps what the record already held.
    const bool zeroesMissing = form == JsonForm::DIALECT || form == JsonForm::COMPLETE;
    for (const Member& member : m_members) {
        if (!member.m_read)
            break;
        const Json* value = json.Find(member.m_name);
        // An explicit null leaves the field as it was in every form, even where a missing member
        // would be zeroed.
        if (value ? !value->GetIsNull() : zeroesMissing)
            member.m_read(value, record, form);
    }
    // Runs after the loop because a step may depend on several fields at once.
    try {
        for (const auto& step : m_afterReading)
            step(record);
    } catch (const JsonError& error) {
        // A check knows what is wrong, but not where the record stands in its text.
        if (error.GetLine() == 0)
            json.Refuse(error.what());
        throw;
    }
}

void KnownTypesBinder::Add(Entry entry) {
    s_knownTypes.push_back(entry);
}

Json KnownTypesBinder::Write(const PolymorphicRecord& record, const std::type_info& declared, JsonForm form) {
    // The reference makes typeid give the object's actual class, not PolymorphicRecord.
    const auto& actual = typeid(record);
    // The addresses are compared first only because comparing unequal types costs a string comparison.
    auto entry = std::ranges::find(s_knownTypes, &actual, &Entry::m_type);
    if (entry == s_knownTypes.end())
        entry = std::ranges::find_if(s_knownTypes, [&](const Entry& known) { return *known.m_type == actual; });
    if (entry == s_knownTypes.end())
        throw JsonError(fmt::format("{} is not a known type", actual.name()));

    Json json = entry->m_write(record, form);
    // The name is needed only where the reader could not tell the class from the declaration: a
    // MoveAction held as its base gets one, a MoveAction held as itself does not. It goes in front
    // because the complete form heeds it only there.
    if (actual != declared && !entry->m_name.empty() && form != JsonForm::PLAIN)
        json.AsObject().emplace(json.AsObject().begin(), TYPE_MEMBER, entry->m_name);
    return json;
}

void KnownTypesBinder::AddPlain(std::string_view name, const std::type_info& type) {
    s_plainTypes.push_back({name, &type});
}

std::optional<std::string_view> KnownTypesBinder::FindName(const Json& json, JsonForm form) {
    const Json* type = json.Find(TYPE_MEMBER);
    // In the complete form a "$type" further back counts as no name at all. Since Find has found a
    // member, front() has an element to look at.
    if (!type || (form == JsonForm::COMPLETE && json.AsObject().front().first != TYPE_MEMBER))
        return std::nullopt;

    // Whatever follows a comma says where the writer kept the class, which means nothing here.
    const std::string_view written = type->AsString();
    // "MoveAction, Game" gives "MoveAction"; without a comma, find gives npos and the whole name
    // is kept.
    return written.substr(0, written.find(','));
}

const KnownTypesBinder::Entry* KnownTypesBinder::FindNamed(const Json& json, JsonForm form) {
    const auto name = FindName(json, form);
    if (!name)
        return nullptr;
    const Json& type = json[TYPE_MEMBER];
    const auto entry = std::ranges::find(s_knownTypes, *name, &Entry::m_name);
    // Classes registered without a name are stored under an empty one, so an empty "$type" would
    // match them; it is refused instead.
    if (entry != s_knownTypes.end() && !name->empty())
        return &*entry;
    // Separates a known name in the wrong place from an unknown one, for a clearer message.
    if (!name->empty() && std::ranges::find(s_plainTypes, *name, &PlainEntry::m_name) != s_plainTypes.end())
        type.Refuse(fmt::format("{} does not belong here", *name));
    type.Refuse(fmt::format("{} is not a known type", *name));
}

std::shared_ptr<PolymorphicRecord> KnownTypesBinder::ReadNamed(const Json& json, JsonForm form) {
    const Entry* entry = FindNamed(json, form);
    // Null tells the caller to build the declared class instead.
    return entry ? entry->m_read(json, form) : nullptr;
}

void KnownTypesBinder::RefuseNamed(const Json& json, JsonForm form, const std::type_info& declared) {
    if (form == JsonForm::PLAIN || !json.GetIsObject())
        return;
    const auto name = FindName(json, form);
    // Both name and class must match: a plain name registered for another class goes on to
    // FindNamed, which refuses it.
    if (!name || std::ranges::any_of(s_plainTypes, [&](const PlainEntry& plain) {
            return plain.m_name == *name && *plain.m_type == declared;
        }))
        return;
    // FindNamed itself throws for unknown and plain names, so an entry returned here is a class
    // with kinds, which cannot be read as the declared one.
    if (const Entry* entry = FindNamed(json, form))
        json.Refuse(fmt::format("{} does not belong here", entry->m_name));
}

bool TryReadJson(std::string_view text, const std::function<void(const Json&)>& read, std::string_view what,
                 bool nullIsNothing) {
    // These texts count as absent, so they give false without a log entry.
    if (const auto trimmed = Trim(text); trimmed.empty() || trimmed == "0" || (trimmed == "null" && nullIsNothing))
        return false;
    try {
        read(Json::Parse(text));
        // Reached only if `read` returned. When it throws, its target may be half filled, which is
        // why DeserializeObject resets its value on false.
        return true;
    } catch (const std::exception& error) {
        Log::Error("Could not read {} of {} bytes: {}", what, text.size(), error.what());
        return false;
    }
}

void ReadJsonAsset(std::string_view name, const std::function<void(const Json&)>& read) {
    try {
        read(Json::Parse(Assets::Read(name)));
    } catch (const JsonError& error) {
        throw AssetError(name, error.GetLine(), error.what());
    }
}

} // namespace glyph
