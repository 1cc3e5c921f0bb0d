/*
 * Finds, declares and clears the named variables that a script's actions share. Each value sits
 * behind a shared pointer, so the table and the fields bound to it read and write the same data. A
 * variable's type is the index of the alternative it holds.
 */
#include "engine/script/ScriptValue.h"

#include <fmt/format.h>

#include <stdexcept>

namespace glyph {

const char* GetScriptTypeName(ScriptType type) {
    static constexpr const char* NAMES[] = {"Bool", "Int", "Float", "String", "Object"};
    return NAMES[static_cast<size_t>(type)];
}

ScriptType GetScriptType(const ScriptData& data) {
    return static_cast<ScriptType>(data.index());
}

ScriptVariables::Variable ScriptVariables::Find(std::string_view name) const {
    const auto found = m_variables.find(name);
    return found == m_variables.end() ? nullptr : found->second;
}

ScriptVariables::Variable ScriptVariables::Declare(std::string_view name, ScriptData initial) {
    // A second declaration keeps the value already there: an Int holding 7, declared again with 0,
    // stays 7.
    if (const Variable existing = Find(name)) {
        if (existing->index() != initial.index())
            throw std::invalid_argument(fmt::format("{} is a {} variable, not a {} one", name,
                                                    GetScriptTypeName(GetScriptType(*existing)),
                                                    GetScriptTypeName(GetScriptType(initial))));
        return existing;
    }
    return m_variables.emplace(std::string(name), std::make_shared<ScriptData>(std::move(initial))).first->second;
}

void ScriptVariables::Clear() {
    // Assigns through the pointer instead of replacing it, so bound fields stay bound.
    for (const auto& [name, variable] : m_variables)
        std::visit([&](const auto& value) { *variable = std::decay_t<decltype(value)>(); }, *variable);
}

} // namespace glyph
