/*
 * Keeps the list of registered component classes, and finds by name what their tables offer. An
 * entry holds a function that returns the class's table, which is built when first asked for. A
 * table carries copies of its base's entries, so one search covers what is inherited too.
 */
#include "engine/scene/ComponentType.h"

#include "engine/scene/ComponentTable.h"

namespace glyph {
namespace {

// Filled before main runs, and only read afterwards.
constinit std::vector<ComponentType::Class> s_classes;

template <class Info>
const Info* FindLast(const std::vector<Info>& entries, std::string_view name) {
    // The latest entry wins: with "enabled" copied from Component at 0 and a subclass's own
    // "enabled" at 3, the one at 3 is found.
    const auto entry = std::ranges::find(entries.rbegin(), entries.rend(), name, &Info::m_name);
    return entry != entries.rend() ? &*entry : nullptr;
}

} // namespace

bool ComponentType::Register(Class entry) {
    s_classes.push_back(entry);
    return true;
}

const std::vector<ComponentType::Class>& ComponentType::GetClasses() {
    return s_classes;
}

const ComponentType::Class* ComponentType::FindClass(std::string_view name) {
    return FindLast(s_classes, name);
}

const ComponentType::Class* ComponentType::FindClass(const Component& component) {
    // This is the object's own class, so an unregistered subclass gives null even when its base is
    // registered.
    return FindClass(typeid(component));
}

const ComponentType::Class* ComponentType::FindClass(const std::type_info& type) {
    // The game is one binary, so each class has one type_info.
    const auto entry = std::ranges::find(s_classes, &type, &Class::m_type);
    return entry != s_classes.end() ? &*entry : nullptr;
}

const ComponentType* ComponentType::Of(const Component& component) {
    const Class* entry = FindClass(component);
    return entry ? &entry->m_getType() : nullptr;
}

const ComponentType& ComponentType::OfNode() {
    return GetComponentType<Node>();
}

bool ComponentType::GetIsOperation(std::string_view name) {
    // Builds the tables of the classes it passes, up to the first that has the operation.
    return std::ranges::any_of(s_classes, [name](const Class& entry) { return entry.m_getType().FindOperation(name); });
}

const ComponentType::FieldInfo* ComponentType::FindField(std::string_view name) const {
    return FindLast(m_fields, name);
}

const ComponentType::RefInfo* ComponentType::FindRef(std::string_view name) const {
    return FindLast(m_refs, name);
}

const ComponentType::OperationInfo* ComponentType::FindOperation(std::string_view name) const {
    return FindLast(m_operations, name);
}

// Must come before a class declares its own entries, or the base's would be found ahead of them.
void ComponentType::Append(const ComponentType& base) {
    m_fields.insert(m_fields.end(), base.m_fields.begin(), base.m_fields.end());
    m_refs.insert(m_refs.end(), base.m_refs.begin(), base.m_refs.end());
    m_operations.insert(m_operations.end(), base.m_operations.begin(), base.m_operations.end());
}

} // namespace glyph
