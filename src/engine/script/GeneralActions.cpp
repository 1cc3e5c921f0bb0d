// The actions that any script may use, whatever it is a script of.
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/script/ConditionAction.h"
#include "engine/script/ScriptMachine.h"

namespace glyph {
namespace {

// <WaitAction seconds="1.5" realTime="true" finishEvent="Next"/>: finishes when the time has passed. Game time, unless
// it is to run on while the game is paused.
class WaitAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("seconds", m_seconds).Read("realTime", m_realTime).ReadEvent("finishEvent", m_finishEvent);
    }
    void OnEnter() override { m_remaining = m_seconds.Get(); }
    void OnUpdate() override {
        m_remaining -= m_realTime ? Time::GetRealDelta() : Time::GetDelta();
        if (m_remaining <= 0) {
            Finish();
            SendEvent(m_finishEvent);
        }
    }

    ScriptValue<float> m_seconds = 1.0f;
    bool m_realTime = false;
    std::string m_finishEvent;
    float m_remaining = 0;
};
REGISTER_SCRIPT_ACTION(WaitAction);

// <SendEventAction event="Go" broadcast="false"/>: to this script, or to every script that runs.
class SendEventAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Require("event").ReadEvent("event", m_event).Read("broadcast", m_broadcast);
    }
    void OnEnter() override {
        Finish();
        if (m_broadcast)
            ScriptMachine::Broadcast(m_event);
        else
            SendEvent(m_event);
    }

    std::string m_event;
    bool m_broadcast = false;
};
REGISTER_SCRIPT_ACTION(SendEventAction);

// <SetIntAction variable="$Count" value="3"/>, and likewise for the other types that have a written form.
template <class T>
class SetVariableAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Require("variable").Read("variable", m_variable).Read("value", m_value);
        if (!m_variable.GetIsVariable())
            reader.Refuse("variable names a variable, as $Name");
    }
    void OnEnter() override {
        m_variable.Set(m_value.Get());
        Finish();
    }

    ScriptValue<T> m_variable;
    ScriptValue<T> m_value;
};
[[maybe_unused]] const bool ARE_SETTERS_SCRIPTED =
    ScriptAction::Register<SetVariableAction<bool>>("SetBoolAction") &&
    ScriptAction::Register<SetVariableAction<int>>("SetIntAction") &&
    ScriptAction::Register<SetVariableAction<float>>("SetFloatAction") &&
    ScriptAction::Register<SetVariableAction<std::string>>("SetStringAction");

// <IntAddAction variable="$Count" add="1"/>
class IntAddAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Require("variable").Read("variable", m_variable).Read("add", m_add);
    }
    void OnEnter() override {
        m_variable.Set(m_variable.Get() + m_add.Get());
        Finish();
    }

    ScriptValue<int> m_variable;
    ScriptValue<int> m_add = 1;
};
REGISTER_SCRIPT_ACTION(IntAddAction);

// <BoolTestAction value="$Done" isTrue="Skip" isFalse="Show" everyFrame="false"/>: sends the event of the value, and
// finishes. Every frame, it waits for a value that has an event.
class BoolTestAction final : public ConditionAction {
    void Read(ScriptReader& reader) override {
        reader.Read("value", m_value);
        ReadCondition(reader, "isTrue", "isFalse");
    }
    std::optional<bool> Test() override { return m_value.Get(); }

    ScriptValue<bool> m_value;
};
REGISTER_SCRIPT_ACTION(BoolTestAction);

// <IntCompareAction value="$Age" than="16" less="Young" equal="Old" greater="Old"/>
class IntCompareAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("value", m_value)
            .Read("than", m_than)
            .ReadEvent("less", m_less)
            .ReadEvent("equal", m_equal)
            .ReadEvent("greater", m_greater);
    }
    void OnEnter() override {
        const int value = m_value.Get();
        const int than = m_than.Get();
        Finish();
        SendEvent(value < than ? m_less : value == than ? m_equal : m_greater);
    }

    ScriptValue<int> m_value;
    ScriptValue<int> m_than;
    std::string m_less;
    std::string m_equal;
    std::string m_greater;
};
REGISTER_SCRIPT_ACTION(IntCompareAction);

// <ActivateObjectAction object="$Arrow" active="false"/>
class ActivateObjectAction final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.Read("object", m_object).Read("active", m_active); }
    void OnEnter() override {
        if (Node* node = m_object.Get())
            node->SetActive(m_active.Get());
        Finish();
    }

    ScriptValue<Handle<Node>> m_object;
    ScriptValue<bool> m_active = true;
};
REGISTER_SCRIPT_ACTION(ActivateObjectAction);

// <EndScriptAction/>: the script is over, and its node goes.
class EndScriptAction final : public ScriptAction {
    void OnEnter() override {
        Finish();
        GetMachine().End();
    }
};
REGISTER_SCRIPT_ACTION(EndScriptAction);

} // namespace
} // namespace glyph
