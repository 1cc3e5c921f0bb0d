// Something a component announces, such as a click. A template wires it to operations of the components at or above
// that node (click="Resume", click="Buy; SelectTab(SHOP_UPGRADES)"), and code can connect to it as to any signal.
#pragma once

#include "core/Signal.h"

#include <string>
#include <string_view>

namespace glyph {

class Node;

class Event : public Signal<> {
public:
    struct Call {
        std::string m_operation;
        std::string m_argument;
    };

    // Throws std::invalid_argument when no class has an operation of that name.
    static std::vector<Call> ParseCalls(std::string_view text);
    // The value goes to each operation that takes an argument and was given none. A call that reaches nobody is logged.
    static void Send(Node& source, const std::vector<Call>& calls, std::string_view value = {});

    void SetCalls(std::vector<Call> calls) { m_calls = std::move(calls); }
    void Invoke(Node& source, std::string_view value = {}) const;

private:
    std::vector<Call> m_calls;
};

} // namespace glyph
