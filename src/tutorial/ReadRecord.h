// Reads a record that a script writes inline, as the attributes of an element named after the fields without their
// "m_": <DoMoveAction startIndex="2" newIndex="0"/>. Members of enumerations are written as they are declared
// (type="SHARED"). Fields left out keep their defaults, and the record's own checks
// run, so that a bad record is refused with the script's file and line.
#pragma once

#include "core/Record.h"
#include "engine/script/ScriptAction.h"

#include <set>

namespace glyph::tutorial {

// The attributes that the action reads for itself are not the record's.
template <Record T>
void ReadRecord(ScriptReader& reader, T& record, const std::set<std::string_view>& ownAttributes = {}) {
    Json json(Json::Object{});
    for (const pugi::xml_attribute attribute : reader.GetElement().attributes()) {
        const std::string_view name = attribute.name();
        if (ownAttributes.contains(name))
            continue;
        const std::string_view text = attribute.value();
        // Numbers and names of members are read from their text; lists and records are written as JSON.
        if (text.starts_with('[') || text.starts_with('{')) {
            try {
                json.Set("m_" + std::string(name), Json::Parse(text));
            } catch (const std::exception& error) {
                reader.Refuse(fmt::format("{} is not JSON: {}", name, error.what()));
            }
        } else {
            json.Set("m_" + std::string(name), text == "true" || text == "false" ? Json(text == "true") : Json(text));
        }
    }
    try {
        JsonCodec<T>::Read(json, record, JsonForm::TABLE);
    } catch (const std::exception& error) {
        reader.Refuse(error.what());
    }
}

} // namespace glyph::tutorial
