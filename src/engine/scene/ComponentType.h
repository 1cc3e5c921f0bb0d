// What templates and clips know of a component class at run time. Classes fill it through ComponentTable.
#pragma once

#include "engine/math/Vec.h"

#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace glyph {

class Component;
class Node;
class SceneObject;

class ComponentType {
public:
    using Setter = std::function<void(SceneObject&)>;

    struct FieldInfo {
        std::string_view m_name;
        // Reads the text once, for any number of objects. Throws std::invalid_argument.
        std::function<Setter(std::string_view)> m_parse;
        // Only for numbers, vectors and colours, which a clip can blend as four floats.
        Vec4 (*m_parseBlendable)(std::string_view) = nullptr;
        std::function<void(SceneObject&, Vec4)> m_setBlended;
    };

    struct RefInfo {
        std::string_view m_name;
        // Throws when the node lacks the component that is wanted.
        std::function<void(SceneObject&, Node&)> m_bind;
        bool m_isRequired;
    };

    struct OperationInfo {
        std::string_view m_name;
        std::function<void(SceneObject&, std::string_view)> m_call;
    };

    // A class that templates can name. Its table is built on first use.
    struct Class {
        std::string_view m_name;
        const std::type_info* m_type;
        std::unique_ptr<Component> (*m_create)();
        const ComponentType& (*m_getType)();
        // Added to any element that sets one of its fields, without being named.
        bool m_isImplied;
    };

    static bool Register(Class entry);
    static const std::vector<Class>& GetClasses();
    static const Class* FindClass(std::string_view name);
    // Null for a component whose class is not registered.
    static const Class* FindClass(const Component& component);
    static const Class* FindClass(const std::type_info& type);
    static const ComponentType* Of(const Component& component);
    // The fields of the node itself.
    static const ComponentType& OfNode();
    static bool GetIsOperation(std::string_view name);

    // Of two entries with one name, the later counts: a subclass may replace its base's.
    const FieldInfo* FindField(std::string_view name) const;
    const RefInfo* FindRef(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;
    const std::vector<RefInfo>& GetRefs() const { return m_refs; }

protected:
    void Append(const ComponentType& base);

    std::vector<FieldInfo> m_fields;
    std::vector<RefInfo> m_refs;
    std::vector<OperationInfo> m_operations;
};

} // namespace glyph
