// Lets documents name an action and its record. For the action's source file:
//
//     const KnownAction<MoveAction> KNOWN_MOVE("MoveActionData");
#pragma once

#include "core/Record.h"
#include "rules/actions/BaseAction.h"

namespace glyph {

template <class Action>
struct KnownAction {
    explicit KnownAction(std::string_view dataName) : m_action(Action().GetClassName()), m_data(dataName) {}

    KnownType<Action> m_action;
    KnownType<typename Action::Data> m_data;
};

} // namespace glyph
