// What scripts keep: typed variables, shared by name between a script's actions, and the fields through which an
// action reads either a value written in the script or one of those variables.
#pragma once

#include "engine/scene/Handle.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace glyph {

class Node;

// The alternatives' order is the order of ScriptType.
using ScriptData = std::variant<bool, int, float, std::string, Handle<Node>>;
enum class ScriptType { BOOL, INT, FLOAT, STRING, OBJECT };

template <class T>
constexpr ScriptType SCRIPT_TYPE_OF = static_cast<ScriptType>(ScriptData(T()).index());

const char* GetScriptTypeName(ScriptType type);
ScriptType GetScriptType(const ScriptData& data);

// A table of variables. Each keeps its type, and its place for as long as the table lives, so actions bind to it once.
class ScriptVariables {
public:
    using Variable = std::shared_ptr<ScriptData>;

    // Null when there is none of that name.
    Variable Find(std::string_view name) const;
    // Gives the one already there when it has the same type. Throws std::invalid_argument when it has another.
    Variable Declare(std::string_view name, ScriptData initial);

    // False, and nothing changes, when there is no variable of that name and type: the script has no use for it.
    template <class T>
    bool Set(std::string_view name, T value) {
        const Variable variable = Find(name);
        if (!variable || !std::holds_alternative<T>(*variable))
            return false;
        *variable = std::move(value);
        return true;
    }
    template <class T>
    std::optional<T> Get(std::string_view name) const {
        const Variable variable = Find(name);
        if (!variable || !std::holds_alternative<T>(*variable))
            return std::nullopt;
        return std::get<T>(*variable);
    }

    // Every variable takes its type's empty value, and keeps its place.
    void Clear();
    const std::map<std::string, Variable, std::less<>>& GetAll() const { return m_variables; }

private:
    std::map<std::string, Variable, std::less<>> m_variables;
};

// A field of an action: a value written in the script, a bound variable, or none. None reads as the type's empty value.
template <class T>
class ScriptValue {
public:
    ScriptValue() = default;
    ScriptValue(T value) : m_value(std::move(value)) {}

    bool GetIsNone() const { return !m_variable && !m_value; }
    bool GetIsVariable() const { return m_variable != nullptr; }

    T Get() const {
        if (m_variable)
            return std::get<T>(*m_variable);
        return m_value.value_or(T());
    }
    // Writes the bound variable; a field with a written value keeps the new one itself.
    void Set(T value) {
        if (m_variable)
            *m_variable = std::move(value);
        else
            m_value = std::move(value);
    }

    void Bind(ScriptVariables::Variable variable) { m_variable = std::move(variable); }

private:
    std::optional<T> m_value;
    ScriptVariables::Variable m_variable;
};

// A variable of whatever type it was declared with, for actions that store or restore any of them.
struct ScriptVariableRef {
    std::string m_name;
    ScriptVariables::Variable m_variable;
};

} // namespace glyph
