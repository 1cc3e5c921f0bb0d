// The shape of every test in a script: a condition that sends one event when it holds and another when it does not,
// and finishes once it has sent one. Every frame, it waits for an outcome that has an event.
#pragma once

#include "engine/script/ScriptAction.h"

#include <optional>

namespace glyph {

class ConditionAction : public ScriptAction {
protected:
    // None when the condition can be told neither way.
    virtual std::optional<bool> Test() = 0;

    void ReadCondition(ScriptReader& reader, const char* trueEvent = "onTrueEvent",
                       const char* falseEvent = "onFalseEvent") {
        reader.Read("everyFrame", m_everyFrame)
            .ReadEvent(trueEvent, m_onTrueEvent)
            .ReadEvent(falseEvent, m_onFalseEvent);
    }
    void Evaluate() {
        const std::optional<bool> holds = Test();
        const std::string& event = !holds ? NONE : *holds ? m_onTrueEvent : m_onFalseEvent;
        if (!event.empty()) {
            Finish();
            SendEvent(event);
        }
    }

    void OnEnter() override {
        Evaluate();
        if (!m_everyFrame)
            Finish();
    }
    void OnUpdate() override { Evaluate(); }

    bool m_everyFrame = false;
    std::string m_onTrueEvent;
    std::string m_onFalseEvent;

private:
    static inline const std::string NONE;
};

} // namespace glyph
