/*
 * Parses calls written as text and delivers them from a node upwards, with a signal emitted after
 * the last. Names are checked while parsing, but whether a component in reach has the operation
 * shows only on sending.
 */
#include "engine/scene/Event.h"

#include "core/Log.h"
#include "engine/math/ParseValue.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"

namespace glyph {

std::vector<Event::Call> Event::ParseCalls(std::string_view text) {
    std::vector<Call> calls;
    for (const auto call : Split(text, ';')) {
        const auto open = call.ends_with(')') ? call.find('(') : std::string_view::npos;
        const auto operation = call.substr(0, open);
        if (!ComponentType::GetIsOperation(operation))
            RefuseValue(operation, "an operation of any component");
        // In "SelectTab(SHOP_UPGRADES)" the bracket is at 9 of 24 characters, so 24 - 9 - 2 = 13
        // are kept.
        const auto argument = open == std::string_view::npos ? "" : call.substr(open + 1, call.size() - open - 2);
        calls.push_back({std::string(operation), std::string(argument)});
    }
    return calls;
}

void Event::Send(Node& source, const std::vector<Call>& calls, std::string_view value) {
    // Loops over a copy, since an operation may replace the list it was called from.
    for (const Call& call : std::vector(calls)) {
        Log::Guard(call.m_operation, [&] {
            if (!source.Send(call.m_operation, call.m_argument.empty() ? value : call.m_argument))
                throw std::logic_error("no component at or above " + source.GetPath() + " has it");
        });
    }
}

void Event::Invoke(Node& source, std::string_view value) const {
    Send(source, m_calls, value);
    Emit();
}

} // namespace glyph
