/*
 * Reads XML scripts into states with actions and transitions, and runs them as a machine with one
 * active state. Events go into a queue, from which Drain takes them one by one, finds a transition
 * and enters its target, leaving the state before. While m_isBusy is set, an event is only queued,
 * so no transition is taken in the middle of calling a state's actions. Pass calls a hook on the
 * unfinished actions, queues FINISHED once all have finished, then drains. No state is entered
 * before OnStart.
 */
#include "engine/script/ScriptMachine.h"

#include "core/Log.h"
#include "engine/scene/ComponentTable.h"

#include <algorithm>
#include <map>

namespace glyph {

REGISTER_COMPONENT(ScriptMachine);

namespace {

// A script that goes round its states without waiting for anything would otherwise hold the frame for ever.
constexpr int MAX_TRANSITIONS_AT_ONCE = 100;

// Built on first use, because actions register while static objects are being initialized, in an
// order across files that C++ does not fix.
std::map<std::string, std::function<std::unique_ptr<ScriptAction>()>, std::less<>>& GetActionClasses() {
    static std::map<std::string, std::function<std::unique_ptr<ScriptAction>()>, std::less<>> classes;
    return classes;
}

// In the order they were made, for Broadcast.
std::vector<Handle<ScriptMachine>>& GetMachines() {
    static std::vector<Handle<ScriptMachine>> machines;
    return machines;
}

// An action that throws is logged and the others go on. Its finished flag stays as it was, so one
// that throws before Finish still gets later hooks and holds back FINISHED.
template <class Hook>
void Guard(const ScriptMachine& machine, Hook hook) {
    try {
        hook();
    } catch (const std::exception& error) {
        Log::Error("Script {}: an action of state {} failed: {}", machine.GetName(), machine.GetActiveStateName(),
                   error.what());
    }
}

// <Int name="Age" value="3"/>, and likewise Bool, Float, String and Object, which takes no value.
void ReadVariable(const XmlFile& file, pugi::xml_node element, ScriptVariables& variables) {
    // The value held for a tag also fixes the variable's type: an Int starts as 0, so its text is
    // parsed as an int, and without a value it stays 0.
    static const std::map<std::string_view, ScriptData> TYPES = {
        {"Bool", false}, {"Int", 0}, {"Float", 0.0f}, {"String", std::string()}, {"Object", Handle<Node>()}};
    const auto type = TYPES.find(element.name());
    if (type == TYPES.end())
        file.Refuse(element, fmt::format("a script holds no <{}>", element.name()));
    const std::string_view name = file.Require(element, "name");
    if (variables.Find(name))
        file.Refuse(element, fmt::format("there are two variables called {}", name));
    ScriptData initial = type->second;
    if (const pugi::xml_attribute value = element.attribute("value"))
        file.Reading(element, [&] {
            std::visit(
                [&](auto& data) {
                    using T = std::decay_t<decltype(data)>;
                    if constexpr (std::is_same_v<T, Handle<Node>>)
                        throw std::invalid_argument("an Object variable takes no value");
                    else
                        data = ParseValue<T>(value.value());
                },
                initial);
        });
    variables.Declare(name, std::move(initial));
}

} // namespace

// Actions

bool ScriptAction::Register(std::string_view name, std::function<std::unique_ptr<ScriptAction>()> create) {
    return GetActionClasses().emplace(std::string(name), std::move(create)).second;
}

std::unique_ptr<ScriptAction> ScriptAction::Create(std::string_view name) {
    const auto found = GetActionClasses().find(name);
    return found == GetActionClasses().end() ? nullptr : found->second();
}

void ScriptAction::SendEvent(std::string_view event) const {
    m_machine->SendEvent(event);
}

RoutineHandle ScriptAction::StartRoutine(Routine routine) {
    std::erase_if(m_routines, [](const RoutineHandle& handle) { return !handle.GetIsRunning(); });
    return m_routines.emplace_back(m_machine->StartRoutine(std::move(routine)));
}

void ScriptAction::Enter() {
    // The same action object serves each visit to its state, so the flag is cleared, and before
    // OnEnter, which may already finish.
    m_isFinished = false;
    Guard(*m_machine, [this] { OnEnter(); });
}

void ScriptAction::Exit() {
    for (const RoutineHandle& routine : std::exchange(m_routines, {}))
        routine.Stop();
    Guard(*m_machine, [this] { OnExit(); });
}

// Reading

ScriptReader& ScriptReader::Read(const char* attribute, ScriptVariableRef& field) {
    if (const pugi::xml_attribute found = m_element.attribute(attribute)) {
        const std::string_view text = found.value();
        if (!text.starts_with('$'))
            Refuse(fmt::format("{} names a variable, as ${}", attribute, text));
        field.m_name = text.substr(1);
        // The script's own variable hides a global of the same name. Unlike Bind, this only looks
        // names up, so one found in neither place is refused.
        field.m_variable = m_locals.Find(field.m_name);
        if (!field.m_variable)
            field.m_variable = ScriptMachine::GetGlobals().Find(field.m_name);
        if (!field.m_variable)
            Refuse(fmt::format("there is no variable {}", field.m_name));
    }
    return *this;
}

ScriptReader& ScriptReader::ReadEvent(const char* attribute, std::string& event) {
    if (const pugi::xml_attribute found = m_element.attribute(attribute))
        event = found.value();
    return *this;
}

ScriptVariables::Variable ScriptReader::Bind(std::string_view name, ScriptData initial) const {
    return m_file.Reading(m_element, [&] {
        // A name that the script does not declare goes to the globals with its type's initial
        // value, so a global needs no declaration elsewhere: $Count in an int field brings 0.
        if (m_locals.Find(name))
            return m_locals.Declare(name, std::move(initial));
        return ScriptMachine::GetGlobals().Declare(name, std::move(initial));
    });
}

// The machine

void ScriptMachine::Describe(ComponentTable<ScriptMachine>& table) {
    table.Field<std::string>("script", [](ScriptMachine& machine, const std::string& name) { machine.Load(name); });
}

ScriptMachine& ScriptMachine::Start(Node& parent, const std::filesystem::path& assetName) {
    // The node takes the file's name without folder or extension: scripts/Intro.xml gives Intro.
    // The first state is entered in OnStart, not here, so events sent to the new machine before
    // then wait in its queue.
    Node& node = parent.AddChild(assetName.stem().string());
    ScriptMachine& machine = node.AddComponent<ScriptMachine>();
    machine.Load(assetName);
    return machine;
}

void ScriptMachine::Load(const std::filesystem::path& assetName) {
    Read(XmlFile(assetName));
}

void ScriptMachine::LoadText(const std::filesystem::path& name, const std::string& text) {
    Read(XmlFile(name, text));
}

ScriptVariables& ScriptMachine::GetGlobals() {
    static ScriptVariables globals;
    return globals;
}

void ScriptMachine::Read(const XmlFile& file) {
    const pugi::xml_node root = file.GetRoot();
    if (std::string_view(root.name()) != "Script")
        file.Refuse(root, "a script is a <Script>");

    // Read whole before anything is replaced, so a bad script leaves the one running as it was. Variables and state
    // names first, so that actions and transitions may name them wherever they stand.
    std::vector<State> states;
    ScriptVariables variables;
    std::map<std::string, size_t, std::less<>> stateIndices;
    for (const pugi::xml_node element : root.children()) {
        const std::string_view tag = element.name();
        if (tag == "State") {
            const std::string_view name = file.Require(element, "name");
            if (!stateIndices.emplace(std::string(name), states.size()).second)
                file.Refuse(element, fmt::format("there are two states called {}", name));
            states.push_back({.m_name = std::string(name)});
        } else if (tag != "On" && element.type() == pugi::node_element) {
            ReadVariable(file, element, variables);
        }
    }
    const auto findState = [&](pugi::xml_node element, std::string_view name) {
        const auto found = stateIndices.find(name);
        if (found == stateIndices.end())
            file.Refuse(element, fmt::format("there is no state called {}", name));
        return found->second;
    };
    const auto readTransition = [&](pugi::xml_node element) {
        return Transition{std::string(file.Require(element, "event")), findState(element, file.Require(element, "to"))};
    };

    const size_t startState = findState(root, file.Require(root, "start"));
    std::vector<Transition> anyStateTransitions;
    for (const pugi::xml_node element : root.children("On"))
        anyStateTransitions.push_back(readTransition(element));
    size_t index = 0;
    // The first pass pushed the states in this same document order, so counting up pairs each
    // element with its State.
    for (const pugi::xml_node element : root.children("State")) {
        State& state = states[index++];
        for (const pugi::xml_node child : element.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (std::string_view(child.name()) == "On") {
                state.m_transitions.push_back(readTransition(child));
                continue;
            }
            std::unique_ptr<ScriptAction> action = ScriptAction::Create(child.name());
            if (!action)
                file.Refuse(child, fmt::format("there is no script action called {}", child.name()));
            action->m_machine = this;
            action->m_name = child.name();
            ScriptReader reader(file, child, variables);
            action->Read(reader);
            state.m_actions.push_back(std::move(action));
        }
    }

    // m_activeState points into m_states, so the old state is left before that vector is replaced.
    // The queue is cleared afterwards, because the old actions' OnExit may still have sent events.
    Exit();
    m_name = file.Require(root, "name");
    m_states = std::move(states);
    m_anyStateTransitions = std::move(anyStateTransitions);
    m_startState = startState;
    m_variables = std::move(variables);
    m_queue.clear();
    if (m_isStarted)
        Enter(m_startState);
}

const std::string& ScriptMachine::GetActiveStateName() const {
    static const std::string NONE;
    return m_activeState ? m_activeState->m_name : NONE;
}

std::string ScriptMachine::DescribeActiveState() const {
    std::string text = GetActiveStateName();
    if (m_activeState) {
        for (const auto& action : m_activeState->m_actions)
            text += fmt::format("\n{}.Finished:{}", action->GetName(), action->GetIsFinished());
    }
    return text;
}

bool ScriptMachine::GetHaveOthersFinished(const ScriptAction& action) const {
    return !m_activeState || std::ranges::all_of(m_activeState->m_actions, [&action](const auto& other) {
        return other.get() == &action || other->GetIsFinished();
    });
}

void ScriptMachine::SendEvent(std::string_view event) {
    if (event.empty())
        return;
    m_queue.emplace_back(event);
    Drain();
}

void ScriptMachine::Broadcast(std::string_view event) {
    s_broadcasts.Emit(event);
    std::erase_if(GetMachines(), [](const Handle<ScriptMachine>& machine) { return !machine; });
    // Goes over a copy, because a script that gets the event may create machines, which join the
    // list and miss this broadcast. The handle is tested again, since an earlier receiver may have
    // destroyed this one.
    for (const Handle<ScriptMachine>& machine : std::vector(GetMachines()))
        if (machine && !machine->GetNode().GetIsBeingDestroyed())
            machine->SendEvent(event);
}

void ScriptMachine::End() {
    Exit();
    m_queue.clear();
    GetNode().Destroy();
}

void ScriptMachine::Restart() {
    Exit();
    m_queue.clear();
    // The actions of all states are reset, not just the active one's. m_variables is not touched
    // here.
    for (State& state : m_states)
        for (const auto& action : state.m_actions)
            action->Reset();
    if (m_isStarted)
        Enter(m_startState);
}

ScriptMachine::ScriptMachine() {
    GetMachines().emplace_back(this);
}

void ScriptMachine::OnStart() {
    m_isStarted = true;
    if (!m_states.empty())
        Enter(m_startState);
}

void ScriptMachine::OnUpdate() {
    // When this pass leads to another state, its actions are entered at once but get their first
    // OnUpdate in the next frame.
    Pass([](ScriptAction& action) { action.OnUpdate(); });
}

void ScriptMachine::OnLateUpdate() {
    // Routines resume between the two updates, so an action that one of them has finished is
    // noticed here in the same frame, whether or not it wants the hook.
    Pass([](ScriptAction& action) {
        if (action.m_wantsLateUpdate)
            action.OnLateUpdate();
    });
}

void ScriptMachine::OnDestroy() {
    Exit();
}

void ScriptMachine::Enter(size_t state) {
    // Busy from before Exit until the actions are entered, so events sent by OnExit or OnEnter
    // wait. The old value is put back because Drain calls this while busy and must stay so; its
    // own loop then takes those events.
    const bool wasBusy = std::exchange(m_isBusy, true);
    Exit();
    m_activeState = &m_states.at(state);
    // A FINISHED still queued was the last state's, which an event has left before it was taken.
    std::erase(m_queue, FINISHED);
    m_hasSentFinished = false;
    Log::Info("Script {}: {}", m_name, m_activeState->m_name);
    for (const auto& action : m_activeState->m_actions)
        action->Enter();
    m_isBusy = wasBusy;
    // Calls no hook, but queues FINISHED for a state whose actions all finished on entry, or that
    // has none, and drains unless a Drain is already running.
    Pass([](ScriptAction&) {});
}

void ScriptMachine::Exit() {
    // Cleared before the hooks run, so an OnExit that ends the machine finds no state to exit
    // again.
    if (State* state = std::exchange(m_activeState, nullptr))
        for (const auto& action : state->m_actions)
            action->Exit();
}

template <class Hook>
void ScriptMachine::Pass(Hook hook) {
    if (!m_activeState)
        return;
    const bool wasBusy = std::exchange(m_isBusy, true);
    State* const state = m_activeState;
    for (const auto& action : state->m_actions) {
        // An action may have ended the machine.
        if (m_activeState != state)
            break;
        if (!action->GetIsFinished())
            Guard(*this, [&] { hook(*action); });
    }
    m_isBusy = wasBusy;
    if (m_activeState != state)
        return;
    // FINISHED goes behind the events that the actions sent themselves: a lone WaitAction with the
    // finishEvent Next leaves Next, then FINISHED. If Next leads to a state, Enter drops the
    // FINISHED. The flag keeps a state that stays active from sending it in each pass.
    if (!m_hasSentFinished && std::ranges::all_of(m_activeState->m_actions, &ScriptAction::GetIsFinished)) {
        m_hasSentFinished = true;
        m_queue.emplace_back(FINISHED);
    }
    Drain();
}

void ScriptMachine::Drain() {
    if (m_isBusy || !m_isStarted)
        return;
    m_isBusy = true;
    int transitions = 0;
    while (!m_queue.empty() && m_activeState) {
        // Taken out before Enter, which changes the queue. An event without a transition is
        // dropped, not kept for a later state.
        const std::string event = std::move(m_queue.front());
        m_queue.pop_front();
        const Transition* transition = FindTransition(event);
        if (!transition)
            continue;
        // Counts transitions, not events: the 101st is refused, the queue is emptied, and the
        // machine stays in the state it has reached, able to go on in the next frame.
        if (++transitions > MAX_TRANSITIONS_AT_ONCE) {
            Log::Error("Script {}: over {} transitions without a frame between them, at state {}", m_name,
                       MAX_TRANSITIONS_AT_ONCE, m_activeState->m_name);
            m_queue.clear();
            break;
        }
        Enter(transition->m_target);
    }
    m_isBusy = false;
}

const ScriptMachine::Transition* ScriptMachine::FindTransition(std::string_view event) const {
    // The state's own transitions are searched first, so they override those for any state; within
    // a list, the first in the file wins.
    const std::vector<Transition>* const transitionLists[] = {&m_activeState->m_transitions, &m_anyStateTransitions};
    for (const std::vector<Transition>* transitions : transitionLists)
        for (const Transition& transition : *transitions)
            if (transition.m_event == event)
                return &transition;
    return nullptr;
}

} // namespace glyph
