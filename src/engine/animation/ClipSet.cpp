// What a set does once read. ClipReader.cpp reads it.
#include "engine/animation/ClipSet.h"

#include "engine/math/ParseValue.h"

namespace glyph {

float Track::GetLength() const {
    const auto keys = SplitKeys(m_keys);
    return keys.empty() ? 0 : keys.back().m_time;
}

// The result is cached under the field's address, so each field's keys are parsed once, and the
// reference stays good as other fields are added. A key that fails to parse throws before anything
// is stored.
const Track::Values& Track::ReadFor(const ComponentType::FieldInfo& field) const {
    if (const auto known = m_values.find(&field); known != m_values.end())
        return known->second;

    Values values;
    std::vector<Keyframes<Vec4>::Key> blended;
    for (const auto& key : SplitKeys(m_keys)) {
        if (field.m_parseBlendable)
            blended.push_back({key.m_time, field.m_parseBlendable(key.m_value), key.m_ease});
        else
            values.m_steps.emplace_back(key.m_time, field.m_parse(key.m_value));
    }
    values.m_blended = Keyframes<Vec4>(std::move(blended));
    return m_values[&field] = std::move(values);
}

ClipTransition::Condition ClipTransition::Condition::Parse(std::string_view text) {
    const auto words = Split(text);
    // A lone word is a test against zero: "selected" becomes selected != 0, and "!selected"
    // becomes selected = 0.
    if (words.size() == 1)
        return text.starts_with('!') ? Condition{std::string(text.substr(1)), '=', 0}
                                     : Condition{std::string(text), '!', 0};
    if (words.size() != 3 || (words[1] != "=" && words[1] != "!=" && words[1] != "<" && words[1] != ">"))
        RefuseValue(text, "a condition such as \"!selected\" or \"level > 2\"");
    // Only the first character of the comparison is kept, so "!=" is stored as '!'.
    return {std::string(words[0]), words[1].front(), ParseValue<float>(words[2])};
}

bool ClipTransition::Condition::GetIsMetBy(float value) const {
    if (m_comparison == '<' || m_comparison == '>')
        return m_comparison == '<' ? value < m_operand : value > m_operand;
    // Equality must agree with what was asked. For "level != 2" and a value of 3 both sides are
    // false, so the condition is met.
    return (value == m_operand) == (m_comparison == '=');
}

const ClipState* ClipSet::FindState(std::string_view name) const {
    // The pointer is into m_states, and holds only while that vector is left alone.
    const auto state = std::ranges::find(m_states, name, &ClipState::m_name);
    return state != m_states.end() ? &*state : nullptr;
}

} // namespace glyph
