// One step of a script's state. The machine calls its hooks while the state is active, until it finishes; when every
// action of the state has finished, the state sends itself FINISHED.
//
//     class WaitAction final : public ScriptAction {
//         void Read(ScriptReader& reader) override { reader.Read("seconds", m_seconds).ReadEvent("done", m_done); }
//         void OnEnter() override { StartRoutine(Count()); }
//         ...
//     };
//     REGISTER_SCRIPT_ACTION(WaitAction);   // <WaitAction seconds="2" done="Next"/>
#pragma once

#include "core/Routine.h"
#include "engine/math/ParseValue.h"
#include "engine/script/ScriptValue.h"
#include "engine/templates/XmlFile.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#define REGISTER_SCRIPT_ACTION(Name)                                                                                   \
    [[maybe_unused]] static const bool IS_##Name##_SCRIPTED = ::glyph::ScriptAction::Register<Name>(#Name)

namespace glyph {

class ScriptMachine;
class ScriptReader;

class ScriptAction {
public:
    virtual ~ScriptAction() = default;

    template <class T>
    static bool Register(std::string_view name) {
        return Register(name, [] { return std::unique_ptr<ScriptAction>(std::make_unique<T>()); });
    }
    static bool Register(std::string_view name, std::function<std::unique_ptr<ScriptAction>()> create);
    // Null for a name that nothing registered.
    static std::unique_ptr<ScriptAction> Create(std::string_view name);

    // Takes the action's fields from its element. Fields that the element leaves out keep their defaults.
    virtual void Read(ScriptReader& reader) { (void)reader; }

    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    // Only for an action that has asked for them with SetWantsLateUpdate.
    virtual void OnLateUpdate() {}
    // Also when the machine ends while the state is active.
    virtual void OnExit() {}
    // Returns the action to the state that it had when it was read, for a machine that starts again.
    virtual void Reset() {}

    bool GetIsFinished() const { return m_isFinished; }
    ScriptMachine& GetMachine() const { return *m_machine; }
    // The name of its element.
    const std::string& GetName() const { return m_name; }

protected:
    // The machine stops calling its hooks, until its state is entered again.
    void Finish() { m_isFinished = true; }
    // Queued for the machine. An empty name sends nothing.
    void SendEvent(std::string_view event) const;
    void SetWantsLateUpdate(bool wantsLateUpdate) { m_wantsLateUpdate = wantsLateUpdate; }
    // On the machine's node. Stopped when the state is left, or the machine ends.
    RoutineHandle StartRoutine(Routine routine);

private:
    friend class ScriptMachine;

    void Enter();
    void Exit();

    ScriptMachine* m_machine = nullptr;
    std::string m_name;
    std::vector<RoutineHandle> m_routines;
    bool m_isFinished = false;
    bool m_wantsLateUpdate = false;
};

// What an action reads its element through. Attribute names are the fields' names without their "m_" prefix.
class ScriptReader {
public:
    // The variables are the script's own, as they are being read.
    ScriptReader(const XmlFile& file, pugi::xml_node element, ScriptVariables& locals)
        : m_file(file), m_element(element), m_locals(locals) {}

    // A value written as it stands: a number, "true", an enumerator's name, a list with commas.
    template <class T>
    ScriptReader& Read(const char* attribute, T& field) {
        if (const pugi::xml_attribute found = m_element.attribute(attribute))
            m_file.Reading(m_element, [&] { field = ParseValue<T>(found.value()); });
        return *this;
    }
    // "$Name" binds the variable of that name, the script's own or else a global; anything else is a written value.
    template <class T>
    ScriptReader& Read(const char* attribute, ScriptValue<T>& field) {
        if (const pugi::xml_attribute found = m_element.attribute(attribute))
            Parse(attribute, found.value(), field);
        return *this;
    }
    // A list with commas, of which each item is a written value or "$Name": keys="Seen,$Key".
    template <class T>
    ScriptReader& Read(const char* attribute, std::vector<ScriptValue<T>>& field) {
        if (const pugi::xml_attribute found = m_element.attribute(attribute)) {
            field.clear();
            if (!Trim(found.value()).empty())
                for (const std::string_view item : Split(found.value(), ','))
                    Parse(attribute, Trim(item), field.emplace_back());
        }
        return *this;
    }
    // Must be "$Name", of a variable of any type.
    ScriptReader& Read(const char* attribute, ScriptVariableRef& field);
    // The name of an event; empty sends nothing.
    ScriptReader& ReadEvent(const char* attribute, std::string& event);
    ScriptReader& Require(const char* attribute) {
        m_file.Require(m_element, attribute);
        return *this;
    }

    // Each child element of that tag, in order, through a reader of its own.
    template <class Step>
    ScriptReader& ForEachChild(const char* tag, Step step) {
        for (const pugi::xml_node child : m_element.children(tag)) {
            ScriptReader reader(m_file, child, m_locals);
            step(reader);
        }
        return *this;
    }

    pugi::xml_node GetElement() const { return m_element; }
    // Throws AssetError with the element's line.
    [[noreturn]] void Refuse(std::string_view reason) const { m_file.Refuse(m_element, reason); }

private:
    ScriptVariables::Variable Bind(std::string_view name, ScriptData initial) const;
    template <class T>
    void Parse(const char* attribute, std::string_view text, ScriptValue<T>& field) const {
        if (text.starts_with('$'))
            field.Bind(Bind(text.substr(1), T()));
        else if constexpr (std::is_same_v<T, Handle<Node>>)
            Refuse(fmt::format("{} names an object variable, as $Name", attribute));
        else
            m_file.Reading(m_element, [&] { field = ScriptValue<T>(ParseValue<T>(text)); });
    }

    const XmlFile& m_file;
    pugi::xml_node m_element;
    ScriptVariables& m_locals;
};

} // namespace glyph
